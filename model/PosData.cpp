#include "model/PosData.h"

const PosSlot CPosData::kDefaultSlot;

void CPosData::ResetSlot(int k) {
    if (k == kAllSlots)
        m_slots.fill(PosSlot());
    else if (valid(k))
        m_slots[std::size_t(k)] = PosSlot();
}
