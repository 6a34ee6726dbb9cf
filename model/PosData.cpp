#include "model/PosData.h"

#include <new>

const PosSlot CPosData::kDefaultSlot;

void CPosData::ResetSlot(int k) {
    if (k == kAllSlots) {
        m_slots.fill(PosSlot());
        m_commentEnd.fill(0);
        m_comments.clear();
    } else if (valid(k)) {
        m_slots[std::size_t(k)] = PosSlot();
        SetComment(k, {});
    }
}

void CPosData::SetComment(int k, std::string_view v) {
    if (!valid(k))
        return;
    const std::size_t old = commentLength(k);
    // replace copes with v lying in m_comments (another slot's comment of this row).
    m_comments.replace(commentBegin(k), old, v.data(), v.size());
    for (std::size_t j = std::size_t(k); j < m_commentEnd.size(); ++j)
        m_commentEnd[j] = std::uint32_t(m_commentEnd[j] - old + v.size());
}

namespace {

// Kept rows would hide a use after free from the address sanitizer.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepRows = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepRows = false;
#else
constexpr bool kKeepRows = true;
#endif
#else
constexpr bool kKeepRows = true;
#endif

// Two tables' worth: the document's rows and those of a file or upload replacing them.
constexpr std::size_t kKeptRowsMax = 2 * kPosRowCount;

struct FreeRow {
    FreeRow* next;
};

// Kept rows go out in the order they came in: a table freed row by row is handed out again in
// ascending memory order, which the processor's prefetching follows. Trivially destructible, so
// that rows freed by destructors that run after the thread's own (static objects of the main
// thread) still find it; they then go straight to the heap.
struct RowCache {
    FreeRow* head = nullptr;
    FreeRow* tail = nullptr;
    std::size_t count = 0;
    bool closerArmed = false;
    bool closed = false;
};
constinit thread_local RowCache t_rows;

// Gives the kept rows back to the heap when the thread ends.
struct RowCacheCloser {
    bool armed = false;
    ~RowCacheCloser() {
        t_rows.closed = true;
        while (FreeRow* row = t_rows.head) {
            t_rows.head = row->next;
            ::operator delete(row);
        }
        t_rows.tail = nullptr;
        t_rows.count = 0;
    }
};
thread_local RowCacheCloser t_closer;

}  // namespace

void* CPosData::operator new(std::size_t size) {
    RowCache& rows = t_rows;
    if (FreeRow* row = rows.head; row && size == sizeof(CPosData)) {
        rows.head = row->next;
        if (!rows.head)
            rows.tail = nullptr;
        --rows.count;
        return row;
    }
    return ::operator new(size);
}

void CPosData::operator delete(void* p, std::size_t size) noexcept {
    RowCache& rows = t_rows;
    if (!p || !kKeepRows || size != sizeof(CPosData) || rows.closed || rows.count >= kKeptRowsMax) {
        ::operator delete(p);
        return;
    }
    if (!rows.closerArmed) {
        // The first use of t_closer constructs it, and so registers its destructor for this thread.
        t_closer.armed = true;
        rows.closerArmed = true;
    }
    FreeRow* row = new (p) FreeRow{nullptr};
    if (rows.tail)
        rows.tail->next = row;
    else
        rows.head = row;
    rows.tail = row;
    ++rows.count;
}
