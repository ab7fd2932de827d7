#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace molstruct::cli {

// Appends JSON values to a string. Keys and separators are the caller's; the writer only
// knows how to spell strings and numbers. It writes through a pointer into room that it keeps
// at the end of the string, so that a value costs no call per character; the string holds
// exactly what was written once the writer is gone.
class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : m_out(out), m_end(out.size()) {}
    ~JsonWriter() { m_out.resize(m_end); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void Raw(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        m_end += text.size();
    }
    void Raw(char ch) {
        *Room(1) = ch;
        ++m_end;
    }
    void Key(std::string_view key);  // "key":
    // Texts of printable ASCII (symbols, formulas, most names) are copied in one pass; any
    // other goes to the escaping writer.
    void String(std::wstring_view text) {
        char* const out = Room(text.size() + 2);
        out[0] = '"';
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (!IsPlain(text[i])) {
                EscapedString(text);
                return;
            }
            out[i + 1] = static_cast<char>(text[i]);
        }
        out[text.size() + 1] = '"';
        m_end += text.size() + 2;
    }
    void Integer(long long value) {
        // Hydrogen counts, bond types and most atom numbers are single digits.
        if (value >= 0 && value <= 9) {
            Raw(static_cast<char>('0' + value));
        } else {
            Digits(value);
        }
    }
    // The shortest text that reads back as the same double; null for NaN and infinities,
    // which JSON cannot spell.
    void Number(double value);
    void Bool(bool value) { Raw(value ? std::string_view("true") : std::string_view("false")); }

  private:
    // Characters written as they are: printable ASCII but the quote and the backslash.
    static bool IsPlain(wchar_t ch) {
        const auto c = static_cast<unsigned long>(static_cast<std::make_unsigned_t<wchar_t>>(ch));
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    }
    void EscapedString(std::wstring_view text);
    void Digits(long long value);
    // At least count bytes of room after what was written.
    char* Room(std::size_t count) {
        if (m_out.size() - m_end < count) {
            Grow(count);
        }
        return m_out.data() + m_end;
    }
    void Grow(std::size_t count);
    // Writes one character that is not copied as it is: an escape or its UTF-8 bytes.
    void Special(wchar_t ch);

    std::string& m_out;
    std::size_t m_end;  // the end of what was written; room follows up to m_out.size()
};

// The shortest decimal text that reads back as the same double.
std::string ShortestDouble(double value);

}  // namespace molstruct::cli
