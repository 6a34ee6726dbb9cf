#pragma once
// What the commands print and how they read and write their project files.
#include <QString>

class CVelmoraDoc;
struct ConfigDataSet;

// The exit statuses of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitDiffers = 1;  // a check or verification found an error or a difference
inline constexpr int kExitFailure = 2;  // bad usage, or a file that cannot be read or written
inline constexpr int kExitUnit = 3;     // the unit could not be reached, or a transfer failed

// The name that stands for standard input, or standard output where a project is written.
inline constexpr const char* kStdioName = "-";
bool IsStdio(const QString& path);

void PrintOut(const QString& text);
void PrintError(const QString& text);

// Reads a project file ("-": standard input) into the document (creator and comment included)
// or into the set; prints the message of any failure on stderr.
bool LoadProjectFile(const QString& path, CVelmoraDoc& doc);
bool LoadProjectFile(const QString& path, ConfigDataSet& set, const QString& cannotOpenText);

// Writes the whole document to a project file ("-": standard output), replacing it only when
// complete; prints the message of any failure on stderr.
bool SaveProjectFile(const QString& path, const CVelmoraDoc& doc);
