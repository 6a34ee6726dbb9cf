#pragma once
// "File property": the project's file name and date, and its creator and comment texts.
#include <QDialog>

#include "model/ProjectFile.h"

struct FileProperties;
class QLabel;
class QLineEdit;

class CFilePropertyDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCreatorMaxBytes = int(kCreatorMax);
    static constexpr int kCommentMaxBytes = int(kCommentMax);

    explicit CFilePropertyDlg(QWidget* parent = nullptr);

    void SetFilePath(const QString& path);
    void SetCreator(const QString& creator);
    void SetComment(const QString& comment);
    void SetDate(const QString& date);

    QString GetFilePath() const { return m_strFilePath; }
    QString GetCreator() const { return m_strCreator; }
    QString GetComment() const { return m_strComment; }
    QString GetDate() const { return m_strDate; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnOK();

    QString m_strFilePath;
    QString m_strCreator;
    QString m_strComment;
    QString m_strDate;
    QLineEdit* m_editFileName = nullptr;
    QLineEdit* m_editCreator = nullptr;
    QLineEdit* m_editComment = nullptr;
    QLabel* m_lblDate = nullptr;
};

// The dialog on properties; false on Cancel, else the creator and comment are taken back.
bool RunFilePropertyDialog(FileProperties& properties, QWidget* parent);
