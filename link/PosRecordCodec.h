#pragma once
// The unit's 32-byte form of one positioning slot (16 words, little-endian fields). The comment
// is not part of it: the unit keeps no comments.
#include <array>

#include "model/PosData.h"
#include "platform/WinTypes.h"

using PosRecordWords = std::array<WORD, 16>;

PosRecordWords PackPosRecord(const PosSlot& slot);
// Every field but the comment, which keeps its value.
void UnpackPosRecord(const PosRecordWords& words, PosSlot& slot);
