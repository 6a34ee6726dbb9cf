/*
 * Stores the rows and derives every cell rectangle from the caption's rectangle and two widths, so
 * nothing needs updating when rows are added. Mouse hits and keyboard steps both visit button
 * cells row by row, limited to the visible columns. Rows count from 1 outside and from 0 in the
 * arrays.
 */
#include "online/PanelRows.h"

#include <algorithm>
#include <vector>

bool CPanelRows::Add(BYTE kind, BYTE action, BYTE flags) {
    if (m_nCount == kMaxRows)
        return false;
    m_flags[std::size_t(m_nCount)] = flags;
    // Action in the high byte, kind in the low: action 0x12 with kind 7 gives 0x1207, which Action
    // and Kind take apart again.
    m_words[std::size_t(m_nCount)] = WORD(action << 8 | kind);
    ++m_nCount;
    return true;
}

void CPanelRows::SetGeometry(const QRect& caption, int captionWidth, int columnWidth) {
    m_caption = caption;
    m_nCaptionWidth = captionWidth;
    m_nColumnWidth = columnWidth;
}

QRect CPanelRows::CellRect(int row, int column) const {
    const int height = m_caption.height();
    // Row 1 lies on the caption itself: with its top at 10 and a height of 20, row 3 starts at 50.
    const int top = m_caption.top() + (row - 1) * height;
    if (column < 0)
        return {m_caption.left(), top, m_nCaptionWidth, height};
    return {m_caption.left() + m_nCaptionWidth + column * m_nColumnWidth, top, m_nColumnWidth, height};
}

QRect CPanelRows::TableRect() const {
    return {m_caption.left(), m_caption.top(), m_nCaptionWidth + kColumns * m_nColumnWidth,
            m_nCount * m_caption.height()};
}

QRect CPanelRows::ColumnRect(int column) const {
    const QRect first = CellRect(1, column);
    return {first.left(), first.top(), first.width(), m_nCount * m_caption.height()};
}

std::optional<PanelCell> CPanelRows::ButtonAt(const QPoint& point, int visibleColumns) const {
    for (int row = 1; row <= m_nCount; ++row) {
        if (!IsButton(Kind(row)))
            continue;
        for (int column = 0; column < visibleColumns && column < kColumns; ++column) {
            // A cell covering x 100 to 159 is hit from 102 to 158; at the top one pixel is left
            // out, at the bottom none.
            if (CellRect(row, column).adjusted(2, 1, -1, 0).contains(point))
                return PanelCell{column, row};
        }
    }
    return std::nullopt;
}

std::optional<PanelCell> CPanelRows::NextButton(std::optional<PanelCell> from, int visibleColumns,
                                                bool forward) const {
    std::vector<PanelCell> cells;
    for (int row = 1; row <= m_nCount; ++row) {
        for (int column = 0; IsButton(Kind(row)) && column < visibleColumns && column < kColumns; ++column)
            cells.push_back({column, row});
    }
    if (cells.empty())
        return std::nullopt;
    const auto found = from ? std::find(cells.begin(), cells.end(), *from) : cells.end();
    // A starting cell that is no longer a visible button is treated like none: forward begins at
    // the first button, backward at the last.
    if (found == cells.end())
        return forward ? cells.front() : cells.back();
    // No wrapping: past either end the result is empty, and the caller decides where to go next.
    if (forward)
        return found + 1 == cells.end() ? std::nullopt : std::optional<PanelCell>(*(found + 1));
    return found == cells.begin() ? std::nullopt : std::optional<PanelCell>(*(found - 1));
}
