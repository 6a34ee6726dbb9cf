#pragma once
// The table range text of the download choice: "LAST" (from table 1) or "FIRST-LAST", tables 1..600.
#include <QString>

// False when the text is not a range of tables; first and last are then unchanged.
bool ParseTableRange(const QString& text, int& first, int& last);
