#include "molstruct/io/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "molstruct/platform/utf8.h"

namespace molstruct::io {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// Room is made in steps of at least this many bytes: a few steps per line of output.
constexpr std::size_t kMinRoom = 1024;
// Enough for any long long and for the shortest text of any double.
constexpr std::size_t kNumberRoom = 32;

// The escaped form of a quote, a backslash, a control character or DEL.
std::string_view Escape(std::uint32_t c, char (&control)[6]) {
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            control[0] = '\\';
            control[1] = 'u';
            control[2] = '0';
            control[3] = '0';
            control[4] = kHexDigits[(c >> 4) & 0xF];
            control[5] = kHexDigits[c & 0xF];
            return {control, sizeof control};
    }
}

}  // namespace

void JsonWriter::Grow(std::size_t count) {
    const std::size_t written = Written();
    m_out.resize(written + (count > kMinRoom ? count : kMinRoom));
    m_next = m_out.data() + written;
    m_limit = m_out.data() + m_out.size();
}

void JsonWriter::Special(wchar_t ch) {
    const auto c = static_cast<std::uint32_t>(ch);
    if (c >= 0x80) {
        m_out.resize(Written());
        AppendUtf8(m_out, static_cast<char32_t>(c));
        m_next = m_out.data() + m_out.size();
        m_limit = m_next;
        return;
    }
    char control[6];
    Put(Escape(c, control));
}

void JsonWriter::EscapedString(std::wstring_view text) {
    Put('"');
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A run of characters that are copied as they are.
        char* const out = Room(text.size() - pos);
        std::size_t run = 0;
        while (pos < text.size() && IsPlain(text[pos])) {
            out[run++] = static_cast<char>(text[pos++]);
        }
        m_next = out + run;
        if (pos < text.size()) {
            Special(text[pos++]);
        }
    }
    Put('"');
}

void JsonWriter::Digits(long long value) {
    char* const out = Room(kNumberRoom);
    m_next = std::to_chars(out, out + kNumberRoom, value).ptr;
}

JsonWriter& JsonWriter::Number(double value) {
    if (!std::isfinite(value)) {
        return Null();
    }
    char* const out = Start(kNumberRoom);
    m_next = std::to_chars(out, out + kNumberRoom, value).ptr;
    return *this;
}

std::string ShortestDouble(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace molstruct::io
