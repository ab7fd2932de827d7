#pragma once

#include "molstruct/platform/export.h"

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace molstruct::io {

// Appends JSON to a string: keys and values, with the commas between them written by the
// writer. The caller opens and closes objects and arrays in matching pairs and puts a key
// before each value in an object. It writes through a pointer into room that it keeps at the
// end of the string, so that a value costs no call per character; the string holds exactly
// what was written once the writer is gone.
class MOLSTRUCT_API JsonWriter {
  public:
    explicit JsonWriter(std::string& out)
        : m_out(out), m_next(out.data() + out.size()), m_limit(m_next) {}
    ~JsonWriter() { m_out.resize(Written()); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    JsonWriter& BeginObject() { return Open('{'); }
    JsonWriter& EndObject() { return Close('}'); }
    JsonWriter& BeginArray() { return Open('['); }
    JsonWriter& EndArray() { return Close(']'); }
    // Ends a line of JSON lines: the next value starts a new document.
    void EndLine() {
        Put('\n');
        m_afterValue = false;
    }

    // A key of printable ASCII that needs no escape ("formula"), as the program spells it.
    JsonWriter& Key(std::string_view key) {
        char* const out = Start(key.size() + 3);
        out[0] = '"';
        std::memcpy(out + 1, key.data(), key.size());
        out[key.size() + 1] = '"';
        out[key.size() + 2] = ':';
        m_next = out + key.size() + 3;
        m_afterValue = false;
        return *this;
    }
    // A key taken from the input (a data item's name), escaped as a string is.
    JsonWriter& Key(std::wstring_view key) {
        String(key);
        Put(':');
        m_afterValue = false;
        return *this;
    }
    // Texts of printable ASCII (symbols, formulas, most names) are copied in one pass; any
    // other goes to the escaping writer.
    JsonWriter& String(std::wstring_view text) {
        char* const out = Start(text.size() + 2);
        out[0] = '"';
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (!IsPlain(text[i])) {
                m_next = out;
                EscapedString(text);
                return *this;
            }
            out[i + 1] = static_cast<char>(text[i]);
        }
        out[text.size() + 1] = '"';
        m_next = out + text.size() + 2;
        return *this;
    }
    JsonWriter& Integer(long long value) {
        char* const out = Start(2);
        // Hydrogen counts and bond types are single digits, most atom numbers one or two.
        if (value >= 0 && value <= 9) {
            out[0] = static_cast<char>('0' + value);
            m_next = out + 1;
        } else if (value >= 10 && value <= 99) {
            out[0] = static_cast<char>('0' + value / 10);
            out[1] = static_cast<char>('0' + value % 10);
            m_next = out + 2;
        } else {
            m_next = out;
            Digits(value);
        }
        return *this;
    }
    // The shortest text that reads back as the same double; null for NaN and infinities,
    // which JSON cannot spell.
    JsonWriter& Number(double value);
    JsonWriter& Null() {
        char* const out = Start(4);
        std::memcpy(out, "null", 4);
        m_next = out + 4;
        return *this;
    }
    JsonWriter& Bool(bool value) {
        const std::string_view text = value ? std::string_view("true") : std::string_view("false");
        char* const out = Start(text.size());
        std::memcpy(out, text.data(), text.size());
        m_next = out + text.size();
        return *this;
    }

  private:
    // Room for a comma and count bytes after it; writes the comma when a value precedes at
    // this level (without a branch) and returns where the member's own text starts.
    char* Start(std::size_t count) {
        char* const out = Room(count + 1);
        *out = ',';
        char* const start = out + (m_afterValue ? 1 : 0);
        m_afterValue = true;
        return start;
    }
    JsonWriter& Open(char bracket) {
        char* const out = Start(1);
        *out = bracket;
        m_next = out + 1;
        m_afterValue = false;
        return *this;
    }
    JsonWriter& Close(char bracket) {
        Put(bracket);
        m_afterValue = true;
        return *this;
    }
    void Put(std::string_view text) {
        char* const out = Room(text.size());
        std::memcpy(out, text.data(), text.size());
        m_next = out + text.size();
    }
    void Put(char ch) {
        char* const out = Room(1);
        *out = ch;
        m_next = out + 1;
    }
    // Characters written as they are: printable ASCII but the quote and the backslash.
    static bool IsPlain(wchar_t ch) {
        const auto c = static_cast<unsigned long>(static_cast<std::make_unsigned_t<wchar_t>>(ch));
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    }
    void EscapedString(std::wstring_view text);
    void Digits(long long value);
    // At least count bytes of room after what was written.
    char* Room(std::size_t count) {
        if (static_cast<std::size_t>(m_limit - m_next) < count) {
            Grow(count);
        }
        return m_next;
    }
    std::size_t Written() const { return static_cast<std::size_t>(m_next - m_out.data()); }
    void Grow(std::size_t count);
    // Writes one character that is not copied as it is: an escape or its UTF-8 bytes.
    void Special(wchar_t ch);

    std::string& m_out;
    // The end of what was written, and of the room after it (the end of m_out).
    char* m_next;
    char* m_limit;
    // A value was written last at this level: the next one is preceded by a comma.
    bool m_afterValue = false;
};

// The shortest decimal text that reads back as the same double.
MOLSTRUCT_API std::string ShortestDouble(double value);

}  // namespace molstruct::io
