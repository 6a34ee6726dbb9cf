/*
 * Keeps a target's command handlers and walks a list of targets to run a command or to work out
 * the state of its menu item. An ID is looked up in the map of single handlers first and then in
 * the ranges, and running a command and asking for its state follow the same lookup. Both walks
 * stop at the first target that accepts the ID, so the order of the route decides.
 */
#include "platform/CmdTarget.h"

CCmdTarget::~CCmdTarget() = default;

// Registering an ID again replaces its earlier handler.
void CCmdTarget::OnCommand(UINT id, Handler handler) { m_handlers[id] = std::move(handler); }

void CCmdTarget::OnCommandRange(UINT first, UINT last, RangeHandler handler) {
    m_ranges.push_back({first, last, std::move(handler)});
}

void CCmdTarget::OnUpdateCommandUI(UINT id, UpdateHandler handler) { m_updateHandlers[id] = std::move(handler); }

// Ranges may overlap and the first registered wins: with 10-20 and then 15-30, ID 17 goes to the
// first. The pointer is good only until another range is added, which may move the vector.
const CCmdTarget::Range* CCmdTarget::rangeFor(UINT id) const {
    for (const Range& r : m_ranges)
        if (id >= r.first && id <= r.last)
            return &r;
    return nullptr;
}

bool CCmdTarget::HasHandler(UINT id) const { return m_handlers.count(id) != 0 || rangeFor(id) != nullptr; }

bool CCmdTarget::OnCmdMsg(UINT id) {
    if (auto it = m_handlers.find(id); it != m_handlers.end()) {
        it->second();
        return true;
    }
    if (const Range* r = rangeFor(id)) {
        r->handler(id);
        return true;
    }
    return false;
}

bool CCmdTarget::OnUpdateCmdUI(CCmdUI& ui) {
    auto it = m_updateHandlers.find(ui.m_nID);
    const bool handles = HasHandler(ui.m_nID);
    if (it == m_updateHandlers.end() && !handles)
        return false;
    ui.m_bHandled = ui.m_bHandled || handles;
    if (it != m_updateHandlers.end())
        it->second(&ui);
    return true;
}

bool RouteCommand(const std::vector<CCmdTarget*>& route, UINT id) {
    for (CCmdTarget* target : route)
        if (target && target->OnCmdMsg(id))
            return true;
    return false;
}

CCmdUI RouteCommandUI(const std::vector<CCmdTarget*>& route, UINT id) {
    CCmdUI ui(id);
    for (CCmdTarget* target : route)
        if (target && target->OnUpdateCmdUI(ui))
            break;
    // A view with only an update handler ends the loop above, so a command handler in the frame
    // behind it is found here.
    if (!ui.m_bHandled) {
        // An update handler alone (no command handler on the route) cannot make it work.
        for (CCmdTarget* target : route)
            if (target && target->HasHandler(id))
                ui.m_bHandled = true;
    }
    // This overrides an update handler that called Enable().
    if (!ui.m_bHandled)
        ui.m_bEnabled = false;
    return ui;
}
