#pragma once
// Command routing: commands are numeric IDs. A target registers a handler per ID and, optionally,
// a command-UI handler that sets the enabled, checked and text state before a menu or toolbar
// shows the command. A command nobody handles is disabled.
#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "platform/WinTypes.h"

class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}

    void Enable(bool on = true) { m_bEnabled = on; }
    void SetCheck(int check = 1) { m_nCheck = check; }
    void SetText(const QString& text) { m_strText = text; m_bTextSet = true; }

    UINT m_nID;
    bool m_bEnabled = true;
    int m_nCheck = 0;
    QString m_strText;
    bool m_bTextSet = false;
    bool m_bHandled = false;  // some target has a handler for the command
};

class CCmdTarget {
public:
    virtual ~CCmdTarget();

    using Handler = std::function<void()>;
    using RangeHandler = std::function<void(UINT)>;
    using UpdateHandler = std::function<void(CCmdUI*)>;

    void OnCommand(UINT id, Handler handler);
    void OnCommandRange(UINT first, UINT last, RangeHandler handler);
    void OnUpdateCommandUI(UINT id, UpdateHandler handler);

    bool HasHandler(UINT id) const;

    // Runs the command when this target has a handler for it; true when handled.
    virtual bool OnCmdMsg(UINT id);
    // Fills the state of a command this target handles; true when it does.
    virtual bool OnUpdateCmdUI(CCmdUI& ui);

private:
    struct Range {
        UINT first;
        UINT last;
        RangeHandler handler;
    };
    const Range* rangeFor(UINT id) const;

    std::map<UINT, Handler> m_handlers;
    std::vector<Range> m_ranges;
    std::map<UINT, UpdateHandler> m_updateHandlers;
};

// Routes through the targets in order (view, document, frame, application): the first that
// handles the command runs it.
bool RouteCommand(const std::vector<CCmdTarget*>& route, UINT id);
// The state of a command along the route; a command with no handler anywhere comes back disabled.
CCmdUI RouteCommandUI(const std::vector<CCmdTarget*>& route, UINT id);
