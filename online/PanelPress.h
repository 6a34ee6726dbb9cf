#pragma once
// The press of a button cell and how it ends. A push button acts only when released inside its
// cell; a press-and-hold button is released wherever the mouse goes up and whenever the press is
// lost (capture, focus or window gone, a message box), so a held JOG can never stay on.
#include <QPoint>
#include <optional>

#include "online/PanelRows.h"

struct PanelPressEnd {
    PanelCell cell;
    BYTE action = 0;
    // The release is sent; the action follows it.
    bool release = false;
    friend bool operator==(const PanelPressEnd&, const PanelPressEnd&) = default;
};

class CPanelPress {
public:
    explicit CPanelPress(const CPanelRows& rows) : m_rows(rows) {}

    // The cell pressed (none when the point hits no button or one is held already).
    std::optional<PanelCell> Press(const QPoint& point, int visibleColumns);
    // The same from the keyboard, on a given cell.
    std::optional<PanelCell> PressCell(const PanelCell& cell);
    // The mouse going up: nothing when no button is held.
    std::optional<PanelPressEnd> Release(const QPoint& point);
    // The press lost without a release: only a press-and-hold button is released.
    std::optional<PanelPressEnd> Lose();
    bool Held() const { return m_held.has_value(); }
    std::optional<PanelCell> HeldCell() const { return m_held; }

private:
    std::optional<PanelPressEnd> End(bool inside);

    const CPanelRows& m_rows;
    std::optional<PanelCell> m_held;
};
