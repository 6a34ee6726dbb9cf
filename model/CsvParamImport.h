#pragma once
// The parameter file of a CSV import: one line per parameter, one column per used axis, each
// cell taken as the parameter grid takes what is typed into it.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/AxisGroupSet.h"
#include "model/CsvReader.h"
#include "platform/WinTypes.h"

class CCsvImportReport;
class CParamSet;

class CCsvParamImport {
public:
    CCsvParamImport(const AxisConfig& config, CParamSet& params, CCsvImportReport& report, QString fileName);

    // False, with the message, when the file is not the parameter file of this configuration.
    bool CheckHeader(const CsvText& text, QString& message);
    // The lines after the header, in parameter order whatever their order in the file.
    void ImportLines(const CsvText& text);

private:
    struct ParamLine {
        int param;
        const CsvRecord* record;
    };
    std::vector<ParamLine> LinesByParam(const CsvText& text);
    void ImportLine(int param, const CsvRecord& record);
    // 0 when taken, else the ID of the reason; reasonArg fills its %1.
    UINT ImportCell(int param, int column, const std::string& text, QString& reasonArg);
    bool UnitAgreesInGroup(int axis, std::int32_t unit);

    CAxisGroupSet m_axes;
    CParamSet& m_params;
    CCsvImportReport& m_report;
    QString m_file;
    QStringList m_captions;
    // The caption line's cells with the padding a spreadsheet adds; no line may be wider.
    std::size_t m_paddedWidth = 0;
    // The unit each group was given in this file (-1: not yet).
    std::array<std::int32_t, kGroupCount + 1> m_groupUnit{};
};
