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

}  // namespace

void JsonWriter::Key(std::string_view key) {
    m_out.push_back('"');
    m_out.append(key);
    m_out.append("\":");
}

void JsonWriter::String(std::wstring_view text) {
    m_out.push_back('"');
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<std::uint32_t>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\' && c != 0x7F) {
            continue;
        }
        AppendUtf8(m_out, text.substr(plainStart, i - plainStart));
        plainStart = i + 1;
        switch (c) {
            case '"':
                m_out.append("\\\"");
                break;
            case '\\':
                m_out.append("\\\\");
                break;
            case '\n':
                m_out.append("\\n");
                break;
            case '\r':
                m_out.append("\\r");
                break;
            case '\t':
                m_out.append("\\t");
                break;
            default:
                AppendControlEscape(m_out, c);
                break;
        }
    }
    AppendUtf8(m_out, text.substr(plainStart));
    m_out.push_back('"');
}

void JsonWriter::Integer(long long value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, result.ptr);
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
