#pragma once
// One function per velmora-cli command, run by the command table once the arguments are parsed.
// Each returns the exit status.
class CliArgs;

int CmdNew(const CliArgs& args);
int CmdDump(const CliArgs& args);
int CmdVerify(const CliArgs& args);
int CmdDownload(const CliArgs& args);
int CmdUpload(const CliArgs& args);
int CmdWriteFrom(const CliArgs& args);
int CmdCheck(const CliArgs& args);
int CmdExportCsv(const CliArgs& args);
int CmdMonitor(const CliArgs& args);
int CmdSimulate(const CliArgs& args);
int CmdImportCsv(const CliArgs& args);
int CmdBuild(const CliArgs& args);
int CmdDiff(const CliArgs& args);
