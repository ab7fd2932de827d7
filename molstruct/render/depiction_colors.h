#pragma once
// The colours of the modern depiction: element colours after the common CPK-like scheme, and
// a foreground that stays readable on the background it is drawn on.
#include <vector>

#include "molstruct/platform/color.h"

namespace molstruct {

// The least contrast of any text against what lies under it.
inline constexpr double kLabelContrast = 4.5;

// The colour of an element's labels and bond halves on a light background; black for carbon,
// hydrogen and elements without a colour of their own.
COLORREF ElementColor(int atomicNumber);

// Relative luminance (0 black to 1 white) and the contrast ratio of two colours (1 to 21).
double RelativeLuminance(COLORREF color);
double ContrastRatio(COLORREF a, COLORREF b);

// Color mixed toward white on a dark background, or toward black on a light one, just enough
// for a contrast ratio of minimum against the background.
COLORREF WithContrast(COLORREF color, COLORREF background, double minimum);

// A halo colour on a background, made lighter on a light background or darker on a dark one
// where needed, so that a label can keep kLabelContrast on any blend of the two.
COLORREF HaloColor(COLORREF color, COLORREF background);

// color mixed toward white on a dark background, or toward black on a light one, just enough
// for a contrast ratio of minimum against each of the underlays.
COLORREF WithContrastOnAll(COLORREF color, COLORREF background,
                           const std::vector<COLORREF>& underlays, double minimum);

// The lines and carbon labels on a background: near black on a light one, near white on a
// dark one.
COLORREF ForegroundFor(COLORREF background);

}  // namespace molstruct
