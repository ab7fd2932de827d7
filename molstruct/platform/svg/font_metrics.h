#pragma once

#include <cstdint>
#include <string_view>

#include "molstruct/platform/export.h"

namespace molstruct {

// Vertical metrics and average width of the label font, in font units.
struct LabelFontMetrics {
    int unitsPerEm;
    int ascent;
    int descent;
    int averageCharWidth;
    int missingAdvance;
};

// The metrics of Liberation Sans Regular, which has the advance widths of "Arial".
MOLSTRUCT_API const LabelFontMetrics& GetLabelFontMetrics();

// Advance width of one character in font units; a character the font lacks takes the advance
// of the font's missing-glyph box.
MOLSTRUCT_API int GetLabelFontAdvance(wchar_t ch);

// Sum of the advances of the characters of text, in font units.
MOLSTRUCT_API std::int64_t GetLabelTextAdvance(std::wstring_view text);

namespace font_data {

// The generated tables (font_metrics_table.cpp).
inline constexpr int kAsciiAdvanceCount = 0x7F - 0x20;
struct AdvanceEntry {
    std::uint32_t code;
    std::uint16_t advance;
};
extern const LabelFontMetrics kLabelFontMetrics;
extern const std::uint16_t kAsciiAdvances[kAsciiAdvanceCount];
extern const int kOtherAdvanceCount;
extern const AdvanceEntry kOtherAdvances[];

}  // namespace font_data

}  // namespace molstruct
