/*
 * Appends JSON text to one string and picks the separator just before a value goes in. Containers,
 * integers, strings and keys all pass through BeforeValue, which consults the flag of the
 * innermost open container. A Begin pushes that flag and an End pops it, so an End needs a
 * container that is still open.
 */
#include "cli/JsonWriter.h"

#include <QString>
#include <cstdio>

// A value that follows its key returns early, because the key already took the comma. In an array,
// Int(1), NewLine(), Int(2) puts a comma and a line break between 1 and 2.
void JsonWriter::BeforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasValue.empty()) {
        if (m_hasValue.back())
            m_text += m_breakNext ? ",\n" : ", ";
        else if (m_breakNext)
            m_text += '\n';
        m_hasValue.back() = true;
    }
    m_breakNext = false;
}

void JsonWriter::BeginObject() {
    BeforeValue();
    m_text += '{';
    m_hasValue.push_back(false);
}

void JsonWriter::EndObject() {
    m_hasValue.pop_back();
    m_text += '}';
}

void JsonWriter::BeginArray() {
    BeforeValue();
    m_text += '[';
    m_hasValue.push_back(false);
}

void JsonWriter::EndArray() {
    m_hasValue.pop_back();
    m_text += ']';
}

void JsonWriter::Key(std::string_view key) {
    String(key);
    m_text += ": ";
    m_afterKey = true;
}

void JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    m_text += std::to_string(value);
}

void JsonWriter::NewLine() { m_breakNext = true; }

void JsonWriter::String(std::string_view utf8) {
    BeforeValue();
    // The round trip through QString replaces malformed sequences, so the output is valid UTF-8.
    const QByteArray clean = QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toUtf8();
    m_text += '"';
    for (const char c : clean) {
        switch (c) {
        case '"': m_text += "\\\""; break;
        case '\\': m_text += "\\\\"; break;
        case '\b': m_text += "\\b"; break;
        case '\f': m_text += "\\f"; break;
        case '\n': m_text += "\\n"; break;
        case '\r': m_text += "\\r"; break;
        case '\t': m_text += "\\t"; break;
        default:
            // Where char is signed, the bytes of multibyte characters are negative and would pass
            // for control codes without the cast.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
                m_text += buf;
            } else {
                m_text += c;
            }
        }
    }
    m_text += '"';
}
