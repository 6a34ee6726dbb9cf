/*
 * Supplies constexpr point and rectangle values that start at zero and compare member by member.
 * No constructor or operation but NormalizeRect and Normalized puts reversed edges in order, so
 * normalize a rectangle dragged backwards before measuring or hit-testing it.
 */
#pragma once
// Rectangles and points in the framework's form: right and bottom are stored, not a size. Cell
// rectangles (a selection) hold inclusive column and line indexes; pixel rectangles hold
// exclusive right and bottom edges.
#include "velgrid/Export.h"

struct CPoint {
    int x = 0;
    int y = 0;
    constexpr CPoint() = default;
    constexpr CPoint(int px, int py) : x(px), y(py) {}
    friend constexpr bool operator==(const CPoint&, const CPoint&) = default;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    // With inclusive cell indexes this is one less than the column count: 2 to 4 gives 2 for three
    // columns.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    // Also true for reversed edges, and for a one-cell selection such as (3, 5, 3, 5).
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr void SetRectEmpty() { left = top = right = bottom = 0; }
    constexpr bool PtInRect(CPoint pt) const { return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom; }
    constexpr void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    constexpr void InflateRect(int dx, int dy) {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    // Deflating past the middle reverses the edges: 0 to 10 deflated by 6 becomes 6 to 4.
    constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    constexpr void NormalizeRect() {
        if (left > right) {
            const int t = left;
            left = right;
            right = t;
        }
        if (top > bottom) {
            const int t = top;
            top = bottom;
            bottom = t;
        }
    }
    constexpr CRect Normalized() const {
        CRect r = *this;
        r.NormalizeRect();
        return r;
    }
    friend constexpr bool operator==(const CRect&, const CRect&) = default;
};
