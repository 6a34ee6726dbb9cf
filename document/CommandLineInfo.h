#pragma once
// The command line: a project file to open, and whether a splash may be shown.
#include <QString>
#include <QStringList>

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing };

    // arguments without the program name. "/nosplash", "-nosplash" or "--nosplash" asks for no
    // splash, as the framework's embedding, automation and print switches do; other switches are
    // ignored; the first other argument is the file to open, even one at the root ("/a.vlm").
    void ParseCommandLine(const QStringList& arguments);

    ShellCommand m_nShellCommand = FileNew;
    QString m_strFileName;
    bool m_bShowSplash = true;
};
