/*
 * Sorts arguments into switches and a file name, left in members.
 */
#include "app/CommandLineInfo.h"

void CCommandLineInfo::ParseCommandLine(const QStringList& arguments) {
    for (const QString& arg : arguments) {
        // A slash starts a switch only if no other slash follows: "/nosplash" is one, "/tmp/a" is
        // a path.
        const bool isSwitch = arg.startsWith(u'/') ? arg.size() > 1 && !arg.mid(1).contains(u'/') : arg.startsWith(u'-');
        if (isSwitch) {
            const QString name = arg.mid(arg.startsWith(QStringLiteral("--")) ? 2 : 1);
            if (name.compare(QStringLiteral("nosplash"), Qt::CaseInsensitive) == 0)
                m_bShowSplash = false;
            continue;
        }
        if (m_strFileName.isEmpty()) {
            m_strFileName = arg;
            m_nShellCommand = FileOpen;
        }
    }
}
