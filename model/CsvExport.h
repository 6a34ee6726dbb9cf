#pragma once
// "Export to CSV": one file with the parameters of the used axes and one per positioning sheet,
// named from one output name. The name rules, the checks before writing and the writers live
// here so that the dialog and velmora-cli refuse and write alike.
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

#include "model/AxisConfig.h"
#include "platform/WinTypes.h"

class CParamSet;
class CSheetModel;
struct ProjectContent;

inline constexpr int kCsvNameMaxLength = 255;
inline constexpr int kCsvMaxPathLength = 260;

// The labels that name the files in the dialog and in the messages.
QString CsvParamLabel();
QString CsvSheetLabel(const QString& sheetName);

// 'A'..'D' for a group sheet, the axis number '1'..'8' for an independent axis sheet.
QChar CsvSheetLetter(AxisEntry sheetData);
// The derived file names (with ".csv") of an output name that is already trimmed.
QString CsvParamFileName(const QString& name);
QString CsvSheetFileName(const QString& name, AxisEntry sheetData);
// folder, a separator unless it ends with one, and the file name; an empty folder is the
// program's own directory.
QString CsvFilePath(const QString& folder, const QString& fileName);

// 0 when the output name may be used, else the string ID of the refusal (29051, 29053, 29052).
UINT CheckCsvOutputName(const QString& name);

// One file to write: its label and full path. The parameter file comes first, then the sheets.
struct CsvTarget {
    QString label;
    QString path;
};
std::vector<CsvTarget> CsvTargetsFor(const QString& folder, const QString& name, const CSheetModel& sheets);

// A file that exists and may not be overwritten: it cannot be opened for writing, or nobody may
// write it (which a superuser would otherwise ignore).
bool IsProtectedCsvTarget(const QString& path);
QStringList ProtectedCsvLabels(const std::vector<CsvTarget>& targets);
QStringList ExistingCsvLabels(const std::vector<CsvTarget>& targets);
// The text of id, then "\n\n" and the labels one a line.
QString CsvListMessage(UINT id, const QStringList& labels);

// A cell as the file holds it: a cell with a comma, a double quote, CR or LF is quoted, inner
// quotes doubled, so that it can never shift the columns after it.
std::string CsvCell(std::string_view text);

// The file contents, lines ended by CR LF.
std::string ParametersCsv(const AxisConfig& config, const CParamSet& params);
std::string SheetCsv(const CSheetModel& sheets, int sheet, std::string_view cornerTitle);

// A failed export: the message to show and its icon.
struct CsvExportError {
    QString message;
    UINT flags = MB_OK;
};

// Creates (truncates) and writes the file; false with the error filled in.
bool ExportParametersCsv(const ProjectContent& project, const QString& path, CsvExportError& error);
bool ExportSheetCsv(const CSheetModel& sheets, int sheet, std::string_view cornerTitle, const QString& path,
                    CsvExportError& error);
// The parameter file, then every sheet in order; stops at the first failure (files already
// written stay). targets as CsvTargetsFor gives them.
bool ExportCsvFiles(const ProjectContent& project, const CSheetModel& sheets, std::string_view cornerTitle,
                    const std::vector<CsvTarget>& targets, CsvExportError& error);
