#pragma once
// The --axes argument of `new`: entries separated by ';', each an axis number ("3") or a group
// ("A=1,2", groups A to D of up to three axes).
#include <QString>
#include <array>
#include <cstdint>

#include "model/AxisConfig.h"

struct AxisAssignment {
    std::array<std::uint8_t, kGroupCount> m_groups{};  // bit k: axis index k
    std::uint8_t m_independent = 0;
};

// On failure, error names what is wrong with the text.
bool ParseAxisList(const QString& axes, AxisAssignment& assignment, QString& error);

// Canonical order; a group of one axis becomes an independent axis.
AxisConfig BuildAxisConfig(const AxisAssignment& assignment);
