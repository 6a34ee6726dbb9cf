#pragma once
// Puts the online commands on the document: Download to Unit, Upload from Unit, Write to FROM and
// Verify Contents of Unit, with their windows, and the result window of Verify with a File.
#include <functional>

class CVelmoraDoc;

// The download runs dataCheck silently (false stops it after the check's own message); without
// one every project passes.
using DownloadDataCheck = std::function<bool(CVelmoraDoc& doc)>;

void InstallUnitCommands(CVelmoraDoc& doc, DownloadDataCheck dataCheck = {});
