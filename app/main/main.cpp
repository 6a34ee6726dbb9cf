// The Velmora program.
#include <QApplication>

#include "app/ui/VelmoraGuiApp.h"
#include "platform/Modal.h"
#include "platform/ui/WidgetResponder.h"
#include "resources/ProgramResources.h"

int main(int argc, char* argv[]) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    InstallProgramResources();
    WidgetResponder responder;
    ScopedResponder scope(&responder);

    int rc = 0;
    CVelmoraGuiApp app;
    app.SetArguments(QApplication::arguments().mid(1));
    if (app.InitInstance())
        rc = QApplication::exec();
    app.ExitInstance();
    return rc;
}
