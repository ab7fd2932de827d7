#pragma once

#include <cstdint>

namespace molstruct {

// A colour value: red in the low byte, then green, then blue.
using COLORREF = std::uint32_t;

constexpr COLORREF RGB(unsigned red, unsigned green, unsigned blue) {
    return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}
constexpr unsigned GetRValue(COLORREF color) {
    return color & 0xFFu;
}
constexpr unsigned GetGValue(COLORREF color) {
    return (color >> 8) & 0xFFu;
}
constexpr unsigned GetBValue(COLORREF color) {
    return (color >> 16) & 0xFFu;
}

}  // namespace molstruct
