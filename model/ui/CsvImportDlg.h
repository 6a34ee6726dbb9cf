#pragma once
// "Import from CSV": the folder and the output name the files were exported with, and whether
// the cells that convert are kept when others do not. OK refuses a name the export would.
#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

class CCsvImportDlg : public QDialog {
public:
    static constexpr int IDC_FOLDER = 1750;
    static constexpr int IDC_SELECT = 1751;
    static constexpr int IDC_NAME = 1752;
    static constexpr int IDC_PARTIAL = 1753;

    explicit CCsvImportDlg(QWidget* parent = nullptr);

    // An empty folder is the application's current folder.
    void SetFolder(const QString& folder);
    const QString& GetFolder() const { return m_folder; }
    QString GetName() const;
    bool GetPartial() const;

private:
    void OnSelectFolder();
    void OnOK();

    QString m_folder;
    QLineEdit* m_folderEdit;
    QPushButton* m_selectButton;
    QLineEdit* m_nameEdit;
    QCheckBox* m_partialBox;
};
