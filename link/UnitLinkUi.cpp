/*
 * Holds one process-wide pointer to the installed windows object without owning it.
 */
#include "link/UnitLinkUi.h"

#include <atomic>

namespace {
std::atomic<UnitLinkUi*> g_ui{nullptr};
}

void SetUnitLinkUi(UnitLinkUi* ui) { g_ui = ui; }
UnitLinkUi* GetUnitLinkUi() { return g_ui; }
