#pragma once
// The simulated units of this process, one per simulated-unit settings (model, station, slot), so
// that what one connection downloads the next one finds. Tests put units of their own in place.
#include <memory>

struct LinkSettings;
class CSimUnit;

namespace linklib {

std::shared_ptr<CSimUnit> SimUnitFor(const LinkSettings& settings);
void InstallSimUnit(const LinkSettings& settings, std::shared_ptr<CSimUnit> unit);
void ResetSimUnits();

}  // namespace linklib
