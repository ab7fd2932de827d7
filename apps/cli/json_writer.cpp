#include "json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "text_encoding.h"

namespace molstruct::cli {
namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

void AppendControlEscape(std::string& out, std::uint32_t c) {
    out.append("\\u00");
    out.push_back(kHexDigits[(c >> 4) & 0xF]);
    out.push_back(kHexDigits[c & 0xF]);
}

// The escaped form of a quote, a backslash, a control character or DEL.
void AppendEscape(std::string& out, std::uint32_t c) {
    switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            AppendControlEscape(out, c);
            break;
    }
}

}  // namespace

void JsonWriter::Key(std::string_view key) {
    m_out.push_back('"');
    m_out.append(key);
    m_out.append("\":");
}

void JsonWriter::String(std::wstring_view text) {
    m_out.push_back('"');
    for (const wchar_t ch : text) {
        const auto c = static_cast<std::uint32_t>(ch);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            m_out.push_back(static_cast<char>(c));
        } else if (c >= 0x80) {
            AppendUtf8(m_out, std::wstring_view(&ch, 1));
        } else {
            AppendEscape(m_out, c);
        }
    }
    m_out.push_back('"');
}

void JsonWriter::Integer(long long value) {
    // Hydrogen counts, bond types and most atom numbers are single digits.
    if (value >= 0 && value <= 9) {
        m_out.push_back(static_cast<char>('0' + value));
        return;
    }
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // A few characters: pushed one by one, cheaper than a block copy.
    for (const char* digit = buffer; digit != result.ptr; ++digit) {
        m_out.push_back(*digit);
    }
}

void JsonWriter::Number(double value) {
    if (!std::isfinite(value)) {
        m_out.append("null");
        return;
    }
    m_out.append(ShortestDouble(value));
}

std::string ShortestDouble(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace molstruct::cli
