#pragma once
// One function per velmora-cli command; arguments are those after the command name.
// Each returns the exit status.
#include <QStringList>

int CmdNew(const QStringList& arguments);
int CmdDump(const QStringList& arguments);
int CmdVerify(const QStringList& arguments);
int CmdDownload(const QStringList& arguments);
int CmdUpload(const QStringList& arguments);
int CmdWriteFrom(const QStringList& arguments);
int CmdCheck(const QStringList& arguments);
int CmdExportCsv(const QStringList& arguments);
int CmdMonitor(const QStringList& arguments);
int CmdSimulate(const QStringList& arguments);
int CmdImportCsv(const QStringList& arguments);
int CmdBuild(const QStringList& arguments);
int CmdDiff(const QStringList& arguments);
