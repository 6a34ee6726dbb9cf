#pragma once
// The folder chooser of the CSV export: it lists folders only and gives back the chosen one.
#include <QString>

class CFolderDialog {
public:
    explicit CFolderDialog(const QString& initialFolder);

    // IDOK with a folder, IDCANCEL when none was chosen.
    int DoModal();
    const QString& GetFolder() const { return m_strFolder; }

    // A chosen path without its trailing separator, except for the root itself.
    static QString NormalizeFolder(const QString& path);

    QString m_strTitle;
    QString m_strFilter;

private:
    QString m_strInitialFolder;
    QString m_strFolder;
};
