#pragma once
// "Check Parameters and Data": the parameters of the used axes first, then every positioning row
// of every sheet of the positioning view. Headless: it reads the sheets from a grid sheet model
// and returns where the first error is; showing it (the parameter dialog, the selected cell, the
// message box) is the caller's part.
#include <QString>
#include <cstdint>

class CSheetModel;
struct ProjectContent;

// CheckPositioning's special results; any other value is (row << 16) | (sheet << 8) | PosField.
inline constexpr std::uint32_t kCheckPassed = 0xFFFFFFFFu;
inline constexpr std::uint32_t kCheckNotPossible = 0xFFFF0000u;

constexpr int CheckCodeField(std::uint32_t code) { return int(code & 0xFFu); }
constexpr int CheckCodeSheet(std::uint32_t code) { return int((code >> 8) & 0xFFu); }
constexpr int CheckCodeRow(std::uint32_t code) { return int(code >> 16); }

// The rules run over the document's rows for the tables of the sheets (their data words).
std::uint32_t CheckPositioning(const ProjectContent& project, const CSheetModel& sheets);

enum class DataCheckOutcome {
    Passed,
    BadParameter,  // axis and param name a value of a used axis that its range refuses
    BadCell,       // sheet, line and column name the cell; message is 30223 filled in
    Failed,        // 30222; sheet is the sheet to show when the bad field has no column, else -1
};

struct DataCheckResult {
    DataCheckOutcome outcome = DataCheckOutcome::Passed;
    int axis = -1;
    int param = -1;
    int sheet = -1;
    int line = -1;
    int column = -1;
    std::uint32_t code = kCheckPassed;  // CheckPositioning's value (Passed without rows checked)
    QString message;  // the text to show: 30109, 30222 or 30223 filled in; empty for BadParameter

    bool passed() const { return outcome == DataCheckOutcome::Passed; }
};

// Over the given sheets (the view's, when there is a view).
DataCheckResult CheckData(const ProjectContent& project, const CSheetModel& sheets);

// Over the positioning sheets built from the document itself, as the view shows them: the CLI's
// and the download's way in when there is no view.
DataCheckResult CheckData(const ProjectContent& project);

// The bad parameter as velmora-cli reports it: 40006, then "<axis caption>: <parameter name>".
QString BadParameterText(const ProjectContent& project, int axis, int param);
// The outcome as text, for a caller without the GUI: the result's message, or for a bad
// parameter BadParameterText.
QString DataCheckText(const ProjectContent& project, const DataCheckResult& result);
