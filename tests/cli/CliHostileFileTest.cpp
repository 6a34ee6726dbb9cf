// The command-line program given paths that are not project files: it must end at once with a
// message, never wait on a pipe or read a device without end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QFile>

#include "CliRunner.h"
#include "TempConfig.h"
#include "platform/FileAccess.h"
#include "resources/ProgramResources.h"

using namespace clitest;

TEST(CliHostileFileTest, APipeOrADeviceNamedAsProjectEndsWithAMessage) {
    InstallProgramResources();
    TempConfig config;
    const QString fifo = config.file(QStringLiteral("x.vlm"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        const CliRun run = RunCli({QStringLiteral("dump"), path});
        EXPECT_NE(run.exitCode, 0) << path.toStdString();
        EXPECT_NE(run.exitCode, -1) << path.toStdString();
        EXPECT_TRUE(run.err.contains(NotRegularFileText())) << run.err.toStdString();
    }
}
