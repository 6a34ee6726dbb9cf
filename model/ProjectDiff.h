#pragma once
// Differences in detail: every difference between two copies of a project, in the order of the
// verification's stages, each as a line a person reads: the axis configuration, each parameter
// by axis and name, each row field by table No. and axis, both values in their own units.
#include <QString>
#include <QStringList>
#include <vector>

#include "model/ConfigDataSet.h"

// One copy of the project, as the document or a data set holds it.
struct ProjectSide {
    const AxisConfig& axisConfig;
    const CParamSet& params;
    const PosList& rows;
};
inline ProjectSide SideOf(const ConfigDataSet& set) { return {set.m_axisConfig, set.m_params, set.m_posList}; }

struct DiffOptions {
    // Off against the unit, which keeps no comments.
    bool compareComments = true;
    // Verification ignores the rows the other copy has beyond the first's; a diff of two files
    // reports a different number of rows either way.
    bool rowCountBothWays = false;
};

struct ProjectDifference {
    int stage;  // 0 axis information, 1 parameters, 2 positioning data
    QString text;
};

// Empty exactly when CompareWith finds no stage that differs (with the same comment flag and
// rowCountBothWays off).
std::vector<ProjectDifference> DiffProjects(const ProjectSide& mine, const ProjectSide& other,
                                            const DiffOptions& options = {});
QStringList DifferenceTexts(const std::vector<ProjectDifference>& differences);

// The tables of a configuration as the sheets name them: "[A] 1,2Axis, 3Axis".
QString AxisConfigText(const AxisConfig& config);
