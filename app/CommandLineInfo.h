#pragma once
// The command line: a project file to open, and whether a splash may be shown.
#include <QString>
#include <QStringList>

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };

    // arguments without the program name. "/nosplash" or "--nosplash" asks for no splash; other
    // switches are ignored; the first plain argument is the file to open.
    void ParseCommandLine(const QStringList& arguments);

    ShellCommand m_nShellCommand = FileNew;
    QString m_strFileName;
    bool m_bShowSplash = true;
};
