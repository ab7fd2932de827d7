// Decodes arbitrary bytes as input text (UTF-8 when they are valid UTF-8, else Windows-1252) and
// shows them as visible text, and shows arbitrary wide text (the bytes taken four at a time) as
// visible text. The decoding gives back the bytes when encoded again the way it chose; the
// visible text is valid UTF-8 with one character for each character shown and no control
// character in it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "molstruct/io/text_encoding.h"
#include "molstruct/platform/codepage.h"

namespace molstruct::fuzz {
namespace {

void Expect(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// The code points of UTF-8 bytes, by the table of well-formed sequences; empty when the bytes are
// no UTF-8.
std::optional<std::u32string> CodePoints(std::string_view bytes) {
    std::u32string points;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 1;
        unsigned low = 0x80;  // the range of the second byte
        unsigned high = 0xBF;
        char32_t point = lead;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1FU;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0FU;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07U;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else if (lead >= 0x80) {
            return std::nullopt;
        }
        if (bytes.size() - i < length) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            const unsigned from = k == 1 ? low : 0x80;
            const unsigned to = k == 1 ? high : 0xBF;
            if (next < from || next > to) {
                return std::nullopt;
            }
            point = point << 6 | (next & 0x3FU);
        }
        points.push_back(point);
        i += length;
    }
    return points;
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Visible text shows each of shown characters as one character, none of them a control one.
void ExpectVisible(const std::string& visible, std::size_t shown) {
    const std::optional<std::u32string> points = CodePoints(visible);
    Expect(points.has_value());
    Expect(points->size() == shown);
    for (const char32_t c : *points) {
        Expect(!IsControl(c));
    }
}

void CheckDecoding(std::string_view bytes) {
    const CString decoded = io::DecodeInputText(bytes);
    const std::wstring_view text = decoded.View();
    if (const std::optional<std::u32string> points = CodePoints(bytes)) {
        Expect(text.size() == points->size());
        Expect(io::ToUtf8(text) == bytes);
    } else {
        Expect(NarrowToCodePage(text) == bytes);
    }
    std::string visible = "kept ";
    io::AppendVisibleText(visible, bytes);
    Expect(visible.starts_with("kept "));
    ExpectVisible(visible.substr(5), text.size());
}

void CheckWideText(std::string_view bytes) {
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    std::string visible;
    io::AppendVisibleUtf8(visible, text);
    ExpectVisible(visible, text.size());
}

}  // namespace
}  // namespace molstruct::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    molstruct::fuzz::CheckDecoding(bytes);
    molstruct::fuzz::CheckWideText(bytes);
    return 0;
}
