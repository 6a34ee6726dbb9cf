#pragma once
// Bytes that start on a cache line. The system copies a file into such a buffer faster than into
// one that starts part way into a line (most heap blocks do), for it then moves whole lines.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

class LineAlignedBytes {
public:
    static constexpr std::size_t kAlignment = 64;  // a cache line of x86-64 and most ARM cores

    char* data() { return m_bytes.get(); }
    const char* data() const { return m_bytes.get(); }
    std::size_t size() const { return m_size; }

    // The bytes up to the smaller size stay; those added have no value yet. Throws
    // std::bad_alloc when there is no room.
    void resize(std::size_t size) {
        if (size > m_capacity) {
            Storage grown(static_cast<char*>(::operator new(size, std::align_val_t(kAlignment))));
            if (m_size > 0)
                std::memcpy(grown.get(), m_bytes.get(), m_size);
            m_bytes = std::move(grown);
            m_capacity = size;
        }
        m_size = size;
    }
    void truncate(std::size_t size) { m_size = std::min(size, m_size); }

private:
    struct Release {
        void operator()(char* p) const { ::operator delete(p, std::align_val_t(kAlignment)); }
    };
    using Storage = std::unique_ptr<char, Release>;

    Storage m_bytes;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};
