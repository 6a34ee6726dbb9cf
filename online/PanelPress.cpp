/*
 * Holds at most one pressed button cell from Press or PressCell until Release or Lose, both of
 * which finish in End.
 */
#include "online/PanelPress.h"

std::optional<PanelCell> CPanelPress::Press(const QPoint& point, int visibleColumns) {
    if (m_held)
        return std::nullopt;
    m_held = m_rows.ButtonAt(point, visibleColumns);
    return m_held;
}

std::optional<PanelCell> CPanelPress::PressCell(const PanelCell& cell) {
    if (m_held || !CPanelRows::IsButton(m_rows.Kind(cell.row)))
        return std::nullopt;
    m_held = cell;
    return m_held;
}

std::optional<PanelPressEnd> CPanelPress::End(bool inside) {
    if (!m_held)
        return std::nullopt;
    // The hold is cleared here, so a Lose that follows a Release finds nothing and can't end the
    // press twice.
    const PanelCell cell = *std::exchange(m_held, std::nullopt);
    const BYTE kind = m_rows.Kind(cell.row);
    return PanelPressEnd{cell, m_rows.Action(cell.row), inside || CPanelRows::ReleasesAnywhere(kind)};
}

std::optional<PanelPressEnd> CPanelPress::Release(const QPoint& point) {
    if (!m_held)
        return std::nullopt;
    // Tested against the full cell, not the narrower area that Press accepts.
    return End(m_rows.CellRect(m_held->row, m_held->column).contains(point));
}

std::optional<PanelPressEnd> CPanelPress::Lose() { return End(false); }
