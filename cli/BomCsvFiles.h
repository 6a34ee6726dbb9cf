#pragma once
// The export's files with a UTF-8 byte order mark first, for spreadsheet programs that read
// UTF-8 only when told so by one. Same contents, same order and the same messages as the export.
#include <string_view>
#include <vector>

#include "model/CsvExport.h"

bool ExportCsvFilesWithBom(const ProjectContent& project, const CSheetModel& sheets, std::string_view cornerTitle,
                           const std::vector<CsvTarget>& targets, CsvExportError& error);
