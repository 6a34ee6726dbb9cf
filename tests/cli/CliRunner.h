#pragma once
// Runs the real velmora-cli and writes the project files it is given.
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "model/ProjectFile.h"
#include "document/VelmoraDoc.h"

namespace clitest {

struct CliRun {
    int exitCode = -1;  // -1: it crashed or did not end in time
    QString out;
    QString err;
};

// What a started run gives once it has ended.
inline CliRun Finish(QProcess& process) {
    CliRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Standard input from inputFile and standard output into outputFile, where given.
inline CliRun RunCliWith(const QStringList& arguments, const QString& inputFile, const QString& outputFile) {
    QProcess process;
    if (!inputFile.isEmpty())
        process.setStandardInputFile(inputFile);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(VELMORA_BIN_DIR "/velmora-cli"), arguments);
    return Finish(process);
}

inline CliRun RunCli(const QStringList& arguments) { return RunCliWith(arguments, QString(), QString()); }

// Standard input a pipe that carries input and then ends, as a shell pipeline gives it.
inline CliRun RunCliPiped(const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    process.start(QStringLiteral(VELMORA_BIN_DIR "/velmora-cli"), arguments);
    if (!process.waitForStarted(60000))
        return CliRun();
    process.write(input);
    process.closeWriteChannel();
    return Finish(process);
}

inline void SaveDoc(const QString& path, const CVelmoraDoc& doc) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    FileExceptionRecord ex;
    ASSERT_EQ(SaveProject(file, ex, doc), 0);
}

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace clitest
