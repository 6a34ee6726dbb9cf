#pragma once
// Puts the online commands on the document: Download to Unit, Upload from Unit, Write to FROM and
// Verify Contents of Unit, with their windows, and the result window of Verify with a File.
class CVelmoraDoc;

void InstallUnitCommands(CVelmoraDoc& doc);
