#pragma once
// What the commands print and how they read and write their project files.
#include <QString>

class CVelmoraDoc;
struct ConfigDataSet;

inline constexpr int kExitOk = 0;
inline constexpr int kExitDiffers = 1;
inline constexpr int kExitFailure = 2;

void PrintOut(const QString& text);
void PrintError(const QString& text);

// Reads a project file into the document (creator and comment included) or into the set; prints
// the message of any failure on stderr.
bool LoadProjectFile(const QString& path, CVelmoraDoc& doc);
bool LoadProjectFile(const QString& path, ConfigDataSet& set, const QString& cannotOpenText);

// Writes the whole document to a project file, replacing it only when complete; prints the
// message of any failure on stderr.
bool SaveProjectFile(const QString& path, const CVelmoraDoc& doc);
