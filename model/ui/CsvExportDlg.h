#pragma once
// "Export to CSV" (dialog 197): the folder, one output name and the file names derived from it
// for the parameter file and every sheet. OK refuses bad names, protected files and, unless the
// user agrees, existing files; the export itself runs after it (see CsvExportCommand.h).
#include <QDialog>
#include <QString>
#include <array>
#include <vector>

#include "model/CsvExport.h"

class CSheetModel;
class QLabel;
class QLineEdit;
class QPushButton;

class CCsvExportDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxSheets = 8;

    // sheets: the positioning view's sheets (null: no sheet rows).
    explicit CCsvExportDlg(const CSheetModel* sheets, QWidget* parent = nullptr);

    // An empty folder is the application's current folder.
    void SetFolder(const QString& folder);
    const QString& GetFolder() const { return m_strFolder; }

    QString GetParamFilePath() const;
    // Empty for a sheet that does not exist.
    QString GetSheetFilePath(int sheet) const;
    std::vector<CsvTarget> Targets() const;

private:
    void OnNameChanged(const QString& text);
    void OnSelectFolder();
    void OnOK();
    // True when the name, the path length and the target files allow the export.
    bool Validate();
    void Refuse(QWidget* focus);
    int SheetCount() const;

    const CSheetModel* m_pSheets;
    QString m_strFolder;
    QLineEdit* m_editFolder = nullptr;
    QPushButton* m_btnSelect = nullptr;
    QLineEdit* m_editName = nullptr;
    QLabel* m_lblParam = nullptr;
    QLineEdit* m_editParamName = nullptr;
    std::array<QLabel*, kMaxSheets> m_lblSheet{};
    std::array<QLineEdit*, kMaxSheets> m_editSheetName{};
};
