#pragma once
// Verification: the document against another copy of the project, stage by stage.
#include <QString>

#include "model/ConfigDataSet.h"

// Bits of the comparison result; comparison stops at the first stage that differs.
inline constexpr int kVerifyAxisDiffers = 0x1;
inline constexpr int kVerifyParamsDiffer = 0x2;
inline constexpr int kVerifyPositioningDiffers = 0x4;
inline constexpr int kVerifyStageCount = 3;

// Stage 0: the numbers of used axes, the used axes in order, or the entries differ.
bool AxisInfoDiffers(const AxisConfig& mine, const AxisConfig& other);

// Rows the other set has beyond the document's are not looked at; comments only on request
// (the unit keeps none).
int CompareWith(const AxisConfig& axisConfig, const CParamSet& params, const PosList& rows,
                const ConfigDataSet& other, bool compareComments);

// The text of a line of the result: 0 to 2 the three stages, kVerifyStageCount the overall result.
QString VerifyLineText(int line);

// A result line: the text up to its first " - ", then " - " and "Agree" or "Disagree".
QString VerifyResultLine(const QString& lineText, bool agree);
