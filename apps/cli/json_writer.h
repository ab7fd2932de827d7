#pragma once

#include <cstring>
#include <string>
#include <string_view>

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
    void String(std::wstring_view text);
    void Integer(long long value);
    // The shortest text that reads back as the same double; null for NaN and infinities,
    // which JSON cannot spell.
    void Number(double value);
    void Bool(bool value) { Raw(value ? std::string_view("true") : std::string_view("false")); }

  private:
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
