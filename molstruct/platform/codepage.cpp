#include "molstruct/platform/codepage.h"

namespace molstruct {
namespace {

// Bytes 0x80 to 0x9F of Windows-1252. The five bytes the code page leaves undefined map to the
// control characters of the same value, as the platform's conversion does.
constexpr wchar_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

wchar_t WidenCharFromCodePage(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControls[byte - 0x80];
    }
    return static_cast<wchar_t>(byte);
}

char NarrowCharToCodePage(wchar_t ch) {
    if ((ch >= 0 && ch < 0x80) || (ch >= 0xA0 && ch <= 0xFF)) {
        return static_cast<char>(static_cast<unsigned char>(ch));
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == ch) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

std::string NarrowToCodePage(std::wstring_view text) {
    std::string out;
    out.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[i] = NarrowCharToCodePage(text[i]);
    }
    return out;
}

std::wstring WidenFromCodePage(std::string_view bytes) {
    std::wstring out;
    out.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out[i] = WidenCharFromCodePage(static_cast<unsigned char>(bytes[i]));
    }
    return out;
}

}  // namespace molstruct
