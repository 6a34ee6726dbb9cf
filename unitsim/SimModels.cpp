/*
 * Keeps the fixed list of models and searches it from front to back, by name or model word in one
 * direction and by model word in the other.
 */
#include "unitsim/SimModels.h"

#include <vector>

const std::vector<SimModel>& SimModels() {
    static const std::vector<SimModel> models = {
        {"ORB-N2", 0x1420, 2},  {"ORB-N4", 0x1421, 4},  {"ORB-N8", 0x1422, 8},
        {"ORB-TR2", 0x1423, 2}, {"ORB-TR4", 0x1424, 4}, {"ORB-LD2", 0x1425, 2},
        {"ORB-LD4", 0x1426, 4}, {"LYR-N2", 0x3400, 2},  {"LYR-N4", 0x3401, 4},
        {"LYR-N8", 0x3402, 8},
    };
    return models;
}

std::optional<SimModel> FindSimModel(const QString& nameOrCode) {
    const QString text = nameOrCode.trimmed();
    bool isNumber = false;
    // Only text starting with 0x counts as a number. If its hex digits don't parse, isNumber stays
    // false and the text is compared as a name instead.
    const uint code = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) ? text.mid(2).toUInt(&isNumber, 16) : 0;
    for (const SimModel& model : SimModels()) {
        if (isNumber ? model.code == code : text.compare(QLatin1String(model.name), Qt::CaseInsensitive) == 0)
            return model;
    }
    return std::nullopt;
}

QString SimModelName(std::uint16_t code) {
    for (const SimModel& model : SimModels()) {
        if (model.code == code)
            return QLatin1String(model.name);
    }
    // Only the digits are made upper case, so the prefix keeps its small x: 0x1a becomes 0x001A.
    return QStringLiteral("0x") + QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}
