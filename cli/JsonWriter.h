#pragma once
// A small JSON text builder that keeps keys in the order they are written (dump output is read by
// people as well as scripts) and writes 64-bit integers exactly.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void Int(std::int64_t value);
    // UTF-8 text; bytes that are not valid UTF-8 come out as U+FFFD.
    void String(std::string_view utf8);
    // Puts the next value of the open container on a new line, to keep long arrays readable.
    void NewLine();

    const std::string& Text() const { return m_text; }

private:
    void BeforeValue();

    std::string m_text;
    // One flag per open container: whether it already holds a value.
    std::vector<bool> m_hasValue;
    bool m_afterKey = false;
    bool m_breakNext = false;
};
