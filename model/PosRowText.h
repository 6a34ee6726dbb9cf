#pragma once
// A positioning row as the positioning view's line text: cells joined by TAB, ended by CR LF,
// for one independent axis or one group of two or three axes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/AxisConfig.h"
#include "model/PosData.h"

// Decimals of the entry's first axis, which scale every position and the speed of the row.
struct RowDecimals {
    int position = 0;
    int speed = 0;
};

// From the stored UnitCode of the entry's first axis; an unknown code has no decimals.
RowDecimals RowDecimalsOf(std::uint32_t unitCode);

// Bit n set for every PosField code n that applies to the entry.
std::uint64_t PosFieldMask(AxisEntry entry);
// The entry's member axes ascending; 0 (no line) unless the entry names one to three axes.
int RowMembers(AxisEntry entry, AxisIndex (&members)[kMaxGroupAxes]);

// One cell of a row's line before it is text.
// No defaults: each cell of a line is given whole before it is read, and clearing all sixteen of a
// line's cells first costs as much as formatting the line.
struct RowCell {
    enum class Kind { Letter, Amount, Word, Text };
    Kind kind;
    char letter;
    // Amount: scaled by decimals; Word: shown as a signed 32-bit number.
    std::int64_t number;
    int decimals;
    std::string_view text;
};

// The most cells a line has: a three-axis group's.
constexpr int kMaxRowCells = 16;

struct RowCells {
    std::array<RowCell, kMaxRowCells> cells;
    int count = 0;
};

// The row's cells in line order, viewing the row's comment; none for an entry that does not
// name one to three axes.
RowCells RowCellsOf(AxisEntry entry, const CPosData& row, RowDecimals decimals);
// The cell's text as the line format writes it.
void AppendRowCell(std::string& out, const RowCell& cell);

// Empty for an entry that does not name one to three axes.
std::string FormatRow(AxisEntry entry, const CPosData& row, RowDecimals decimals);
// Stores the cells in field order; a number that does not parse, or the cells running out,
// ends the parse with what was stored so far kept. Returns true when every cell was taken.
bool ParseRow(AxisEntry entry, CPosData& row, std::string_view text, RowDecimals decimals);

// A comment as the view shows it, its control pictures turned back into the control characters
// the project holds (for the CSV files, which quote them).
std::string CommentFromVisible(std::string_view shown);
// The other way: a comment as the view shows it, every control character as its picture.
std::string VisibleComment(std::string_view comment);

char ControlMethodLetter(std::uint8_t value);
char InterpolationLetter(std::uint8_t code);
std::uint8_t InterpolationCodeOf(char letter);
