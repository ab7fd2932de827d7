#include "molstruct/platform/svg/font_metrics.h"

#include <algorithm>

namespace molstruct {

const LabelFontMetrics& GetLabelFontMetrics() {
    return font_data::kLabelFontMetrics;
}

int GetLabelFontAdvance(wchar_t ch) {
    const auto code = static_cast<std::uint32_t>(ch);
    if (code >= 0x20 && code < 0x7F) {
        return font_data::kAsciiAdvances[code - 0x20];
    }
    const font_data::AdvanceEntry* first = font_data::kOtherAdvances;
    const font_data::AdvanceEntry* last = first + font_data::kOtherAdvanceCount;
    const auto* found = std::lower_bound(
        first, last, code,
        [](const font_data::AdvanceEntry& entry, std::uint32_t c) { return entry.code < c; });
    if (found != last && found->code == code) {
        return found->advance;
    }
    return font_data::kLabelFontMetrics.missingAdvance;
}

std::int64_t GetLabelTextAdvance(std::wstring_view text) {
    std::int64_t total = 0;
    for (const wchar_t ch : text) {
        total += GetLabelFontAdvance(ch);
    }
    return total;
}

}  // namespace molstruct
