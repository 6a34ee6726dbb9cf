#pragma once
// Opening a file for reading without being held up by what the path names: a FIFO or a device
// is opened without waiting and refused, so that a hostile path cannot hang the program.
#include <QString>

class QFile;

// Opens path read-only into file when it names a regular file (a symbolic link is followed);
// false with the reason in error otherwise.
bool OpenRegularFileForReading(QFile& file, const QString& path, QString& error);

// The reason text for a path that does not name a regular file.
QString NotRegularFileText();

// The system's text for an errno value.
QString SystemErrorText(int error);
