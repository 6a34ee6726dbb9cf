#pragma once
// The text form of a project, as velmora-cli dump writes it, read back. Keys that are missing
// leave the target as it is (a new project's defaults); a wrong type or value is refused with
// its JSON path ("$.rows[2].slots[0].move: Expected an integer."). The schema is described in
// cli/README.md.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "model/ConfigDataSet.h"

// Everything a project file stores.
struct ProjectJsonTarget {
    AxisConfig& axisConfig;
    CParamSet& params;
    PosList& rows;
    std::vector<std::uint16_t>& columnWidths;
    std::string& creator;
    std::string& comment;
};

// On failure the target is left as it was and error says why.
bool ReadProjectJson(const QByteArray& json, const ProjectJsonTarget& target, QString& error);
