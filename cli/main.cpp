/*
 * Creates the Qt application, then returns RunCli's result as exit code.
 */
#include <QCoreApplication>
#include <cstdio>

#include "cli/Cli.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return RunCli(QCoreApplication::arguments());
}
