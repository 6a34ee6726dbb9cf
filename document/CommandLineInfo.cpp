#include "document/CommandLineInfo.h"

namespace {

// The switches a slash introduces; any other argument with a leading slash is a path.
bool isSlashSwitch(const QString& name) {
    static const QStringList known = {QStringLiteral("nosplash"), QStringLiteral("embedding"),
                                      QStringLiteral("automation"), QStringLiteral("dde"),
                                      QStringLiteral("p"), QStringLiteral("pt"),
                                      QStringLiteral("regserver"), QStringLiteral("unregserver"),
                                      QStringLiteral("unregister")};
    return known.contains(name, Qt::CaseInsensitive);
}

}  // namespace

void CCommandLineInfo::ParseCommandLine(const QStringList& arguments) {
    for (const QString& arg : arguments) {
        QString name;
        if (arg.startsWith(QStringLiteral("--")))
            name = arg.mid(2);
        else if (arg.startsWith(u'-') || (arg.startsWith(u'/') && isSlashSwitch(arg.mid(1))))
            name = arg.mid(1);
        if (!name.isEmpty()) {
            // Starting embedded, automated or to print shows no splash either.
            if (arg.startsWith(u'/') || name.compare(QStringLiteral("nosplash"), Qt::CaseInsensitive) == 0)
                m_bShowSplash = false;
            continue;
        }
        if (m_strFileName.isEmpty()) {
            m_strFileName = arg;
            m_nShellCommand = FileOpen;
        }
    }
}
