#include "model/PosData.h"

const PosSlot& CPosData::slot(int k) const {
    // Reading a slot that does not exist gives the defaults rather than someone else's memory.
    static const PosSlot defaults;
    return valid(k) ? m_slots[std::size_t(k)] : defaults;
}

void CPosData::ResetSlot(int k) {
    if (k == kAllSlots)
        m_slots.fill(PosSlot());
    else if (valid(k))
        m_slots[std::size_t(k)] = PosSlot();
}
