#pragma once
#include <QStringList>

// Runs one velmora-cli command line (arguments as QCoreApplication gives them, program first).
// Exit status: 0 success, 1 a check or verification found a difference or an error, 2 bad usage
// or an unreadable file (or output that could not be written), 3 the unit could not be reached
// or a transfer failed.
int RunCli(const QStringList& arguments);
