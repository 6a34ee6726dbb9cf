#pragma once
// The positioning sheets of a configuration: one sheet per table (independent axis or group),
// its columns and its 600 lines, filled into a grid sheet model. The positioning view, the data
// check, the CSV export and the CLI all read these same cells.
#include <functional>
#include <string>
#include <vector>

#include "model/AxisConfig.h"
#include "model/ConfigDataSet.h"
#include "model/ParamSet.h"
#include "model/PosRowText.h"
#include "platform/WinTypes.h"
#include "velgrid/SheetModel.h"

struct ProjectContent;

// The tables of a configuration in entry order, as sheet data words. complete is false when an
// invalid entry stopped the walk; words then holds the tables before it.
struct PositionTables {
    std::vector<AxisEntry> words;
    bool complete = true;
};
PositionTables PositionTablesOf(const AxisConfig& config);

// "3Axis" for an independent axis, "[A] 1,2Axis" for a group (the suffix is string 20028).
std::string PositionSheetName(AxisEntry word);

// Appends the table's columns (column data word = PosField code) to the sheet.
void AddPositionColumns(CSheetModel& sheets, int sheet, AxisEntry word, RowDecimals decimals);

// Called with done = 0 once the total is known, then after every line.
using SheetProgress = std::function<void(int done, int total)>;

// Replaces every sheet of sheets by the positioning sheets of config, rows and params; returns
// the number of sheets. After an invalid entry the sheets before it stay, without columns or
// lines.
int BuildPositionSheets(CSheetModel& sheets, const AxisConfig& config, const PosList& rows, const CParamSet& params,
                        const SheetProgress& progress = {});
// The same over a project's content.
int BuildPositionSheets(CSheetModel& sheets, const ProjectContent& project);
