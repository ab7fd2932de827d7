#pragma once
// Numbers and colours as the SVG context writes them.
#include <cstddef>
#include <string>

#include "molstruct/platform/color.h"

namespace molstruct {

// Room that WriteTwoDecimals may use at its destination.
inline constexpr std::size_t kTwoDecimalsRoom = 24;

// Writes a finite value of magnitude at most 1e9 rounded to two decimals (to nearest, ties to
// even, on the value's exact binary expansion), without trailing zeros or a trailing point, and
// "0" for anything that rounds to zero: the text std::to_chars gives in fixed notation with
// precision 2, trimmed. Returns the end of the text; to has kTwoDecimalsRoom bytes.
char* WriteTwoDecimals(char* to, double value);
void AppendTwoDecimals(std::string& out, double value);

// Appends "#rrggbb" in lower-case hexadecimal.
void AppendHexColor(std::string& out, COLORREF color);

}  // namespace molstruct
