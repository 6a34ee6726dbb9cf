// Every test program starts here: a Qt application (offscreen where widgets are built), a
// settings folder of its own, and module lookups beside the built programs.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef VELMORA_TEST_GUI
#include <QApplication>
#else
#include <QCoreApplication>
#endif

#include "platform/Resources.h"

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
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
