#pragma once

#include <string>
#include <string_view>

namespace molstruct::cli {

// Appends JSON values to a string. Keys and separators are the caller's; the writer only
// knows how to spell strings and numbers.
class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : m_out(out) {}

    void Raw(std::string_view text) { m_out.append(text); }
    void Raw(char ch) { m_out.push_back(ch); }
    void Key(std::string_view key);  // "key":
    void String(std::wstring_view text);
    void Integer(long long value);
    // The shortest text that reads back as the same double; null for NaN and infinities,
    // which JSON cannot spell.
    void Number(double value);
    void Bool(bool value) { m_out.append(value ? "true" : "false"); }

  private:
    std::string& m_out;
};

// The shortest decimal text that reads back as the same double.
std::string ShortestDouble(double value);

}  // namespace molstruct::cli
