// Every test program starts here: a Qt application (offscreen where widgets are built), a
// settings folder of its own, and module lookups beside the built programs.
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <cstdio>

#ifdef VELMORA_TEST_GUI
#include <QApplication>
#else
#include <QCoreApplication>
#endif

#include "platform/Modal.h"
#include "platform/Resources.h"

namespace {

// Below every test's own responder: a message nobody scripted never waits for a user.
class ConsoleResponder : public ModalResponder {
public:
    int message(const MessageRequest& request) override {
        std::fprintf(stderr, "%s\n", request.text.toLocal8Bit().constData());
        return Modal::DefaultButton(request.flags);
    }
};

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir config;
    qputenv("VELMORA_CONFIG_DIR", config.path().toLocal8Bit());
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef VELMORA_TEST_GUI
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    Resources::SetModuleFolder(QStringLiteral(VELMORA_BIN_DIR));
    ConsoleResponder console;
    Modal::SetFallbackResponder(&console);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
