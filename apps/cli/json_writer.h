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
    explicit JsonWriter(std::string& out)
        : m_out(out), m_next(out.data() + out.size()), m_limit(m_next) {}
    ~JsonWriter() { m_out.resize(Written()); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void Raw(std::string_view text) {
        char* const out = Room(text.size());
        std::memcpy(out, text.data(), text.size());
        m_next = out + text.size();
    }
    void Raw(char ch) {
        char* const out = Room(1);
        *out = ch;
        m_next = out + 1;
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
        m_next = out + text.size() + 2;
    }
    void Integer(long long value) {
        // Hydrogen counts and bond types are single digits, most atom numbers one or two.
        if (value >= 0 && value <= 9) {
            Raw(static_cast<char>('0' + value));
        } else if (value >= 10 && value <= 99) {
            char* const out = Room(2);
            out[0] = static_cast<char>('0' + value / 10);
            out[1] = static_cast<char>('0' + value % 10);
            m_next = out + 2;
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
};

// The shortest decimal text that reads back as the same double.
std::string ShortestDouble(double value);

}  // namespace molstruct::cli
