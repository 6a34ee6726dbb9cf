#pragma once
// The row table of an operation panel and where its cells lie: a caption column, then up to four
// axis columns of equal width, every row as high as the caption. Button cells are hit a little
// inside their frame, so that a press on a border between two buttons starts neither.
#include <QPoint>
#include <QRect>
#include <array>
#include <optional>

#include "platform/WinTypes.h"

enum PanelRowKind : BYTE {
    kPanelRowHeader = 1,
    kPanelRowValue = 2,
    kPanelRowPushButton = 3,
    // The release counts wherever the mouse goes up, or however the press is lost.
    kPanelRowHoldButton = 7,
};

struct PanelCell {
    int column = 0;  // 0..3, the visible axis column
    int row = 0;     // 1-based
    friend bool operator==(const PanelCell&, const PanelCell&) = default;
};

class CPanelRows {
public:
    static constexpr int kMaxRows = 24;
    static constexpr int kColumns = 4;

    // Rows are added in order, from row 1; false once the table is full.
    bool Add(BYTE kind, BYTE action, BYTE flags = 0);
    int Count() const { return m_nCount; }
    BYTE Kind(int row) const { return BYTE(Word(row) & 0xFF); }
    BYTE Action(int row) const { return BYTE(Word(row) >> 8); }
    BYTE Flags(int row) const { return Valid(row) ? m_flags[std::size_t(row - 1)] : 0; }
    static bool IsButton(BYTE kind) { return (kind & 0x03) == 0x03; }
    static bool ReleasesAnywhere(BYTE kind) { return (kind & 0x04) != 0; }

    // The table's place: the caption static's rectangle and the caption column's width.
    void SetGeometry(const QRect& caption, int captionWidth, int columnWidth);
    QRect CellRect(int row, int column) const;  // column -1: the caption column
    QRect TableRect() const;
    // The cells of one axis column, top to bottom.
    QRect ColumnRect(int column) const;
    // The button cell under a point, among the columns that show an axis.
    std::optional<PanelCell> ButtonAt(const QPoint& point, int visibleColumns) const;
    // The next button cell after (or, backwards, before) a cell, row by row; none: the first.
    std::optional<PanelCell> NextButton(std::optional<PanelCell> from, int visibleColumns, bool forward) const;

private:
    bool Valid(int row) const { return row >= 1 && row <= m_nCount; }
    WORD Word(int row) const { return Valid(row) ? m_words[std::size_t(row - 1)] : 0; }

    int m_nCount = 0;
    std::array<BYTE, kMaxRows> m_flags{};
    std::array<WORD, kMaxRows> m_words{};
    QRect m_caption;
    int m_nCaptionWidth = 0;
    int m_nColumnWidth = 0;
};
