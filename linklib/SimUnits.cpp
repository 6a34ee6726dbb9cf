/*
 * Keeps the process's table of simulated units, keyed by the canonical settings text, so different
 * spellings of the same settings share one unit.
 */
#include "linklib/SimUnits.h"

#include <QHash>
#include <mutex>

#include "linklib/LinkSettings.h"
#include "unitsim/SimModels.h"
#include "unitsim/SimUnit.h"

namespace linklib {
namespace {

std::mutex g_mutex;
QHash<QString, std::shared_ptr<CSimUnit>> g_units;

}  // namespace

std::shared_ptr<CSimUnit> SimUnitFor(const LinkSettings& settings) {
    std::lock_guard lock(g_mutex);
    // A new key gets a null entry, which is filled through this reference. The lock stays held
    // throughout, so two callers cannot create two units for one key.
    std::shared_ptr<CSimUnit>& unit = g_units[settings.ToText()];
    if (!unit) {
        SimUnitConfig config;
        if (const std::optional<SimModel> model = FindSimModel(settings.model))
            config.modelCode = model->code;
        config.station = settings.unitStation;
        config.slot = settings.unitSlot;
        unit = std::make_shared<CSimUnit>(config);
    }
    return unit;
}

// Replaces only the table's entry; a transport that already holds the former unit keeps it.
void InstallSimUnit(const LinkSettings& settings, std::shared_ptr<CSimUnit> unit) {
    std::lock_guard lock(g_mutex);
    g_units[settings.ToText()] = std::move(unit);
}

void ResetSimUnits() {
    std::lock_guard lock(g_mutex);
    g_units.clear();
}

}  // namespace linklib
