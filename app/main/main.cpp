// The Velmora program.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "app/ui/VelmoraGuiApp.h"
#include "platform/Modal.h"
#include "platform/Resources.h"
#include "platform/ui/WidgetResponder.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"

namespace {

// --help and --version answer before any window system is needed.
bool answeredAlone(int argc, char* argv[], int& rc) {
    for (int i = 1; i < argc; ++i) {
        // "--" ends the options: in "velmora -- --help" the last word is left to the ordinary
        // start.
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            // This path returns before main reaches its own InstallProgramResources, so the usage
            // string needs the call here.
            InstallProgramResources();
            std::fputs((Resources::LoadString(IDS_APP_USAGE) + u'\n').toUtf8().constData(), stdout);
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("velmora " VELMORA_VERSION "\n", stdout);
        } else {
            continue;
        }
        // Buffered output may fail as late as the flush, so the exit code is settled here: 0 when
        // it succeeds, 2 when not.
        rc = std::fflush(stdout) == 0 ? 0 : 2;
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (int rc = 0; answeredAlone(argc, argv, rc))
        return rc;
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    InstallProgramResources();
    WidgetResponder responder;
    // Declared after responder, so it is destroyed before the object it points to.
    ScopedResponder scope(&responder);

    int rc = 0;
    CVelmoraGuiApp app;
    app.SetArguments(QApplication::arguments().mid(1));
    // A failed start skips the event loop and leaves rc at 0; ExitInstance runs either way.
    if (app.InitInstance())
        rc = QApplication::exec();
    app.ExitInstance();
    return rc;
}
