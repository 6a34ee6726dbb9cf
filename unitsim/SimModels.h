#pragma once
// The unit models a simulated unit can play: short name, model word and number of axes.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

struct SimModel {
    const char* name;
    std::uint16_t code;
    int axes;
};

// Every model, in the order a chooser lists them.
const std::vector<SimModel>& SimModels();
// By short name ("ORB-N8", case-insensitive) or by model word ("0x1422").
std::optional<SimModel> FindSimModel(const QString& nameOrCode);
// The short name of a model word, or the word as "0x%04X" when it is not a known model.
QString SimModelName(std::uint16_t code);
