#include "molstruct/render/depiction_colors.h"

#include <algorithm>
#include <cmath>

namespace molstruct {
namespace {

struct ElementColorEntry {
    int atomicNumber;
    COLORREF color;
};

// The usual depiction colours of the elements that have one.
constexpr ElementColorEntry kElementColors[] = {
    {3, RGB(204, 128, 255)},  {5, RGB(255, 181, 181)},  {7, RGB(0, 0, 255)},
    {8, RGB(255, 0, 0)},      {9, RGB(51, 204, 204)},   {11, RGB(171, 92, 242)},
    {12, RGB(138, 255, 0)},   {13, RGB(191, 166, 166)}, {14, RGB(240, 200, 160)},
    {15, RGB(255, 128, 0)},   {16, RGB(204, 204, 0)},   {17, RGB(0, 204, 0)},
    {19, RGB(143, 64, 212)},  {20, RGB(61, 255, 0)},    {22, RGB(191, 194, 199)},
    {24, RGB(138, 153, 199)}, {25, RGB(156, 122, 199)}, {26, RGB(224, 102, 51)},
    {27, RGB(240, 144, 160)}, {28, RGB(80, 208, 80)},   {29, RGB(200, 128, 51)},
    {30, RGB(125, 128, 176)}, {33, RGB(189, 128, 227)}, {34, RGB(255, 161, 0)},
    {35, RGB(128, 77, 26)},   {44, RGB(36, 143, 143)},  {45, RGB(10, 125, 140)},
    {46, RGB(0, 105, 133)},   {47, RGB(192, 192, 192)}, {50, RGB(102, 128, 128)},
    {53, RGB(161, 31, 240)},  {55, RGB(87, 23, 143)},   {76, RGB(38, 102, 150)},
    {77, RGB(23, 84, 135)},   {78, RGB(208, 208, 224)}, {79, RGB(255, 209, 35)},
    {80, RGB(184, 184, 208)}, {82, RGB(87, 89, 97)},
};

double Linear(unsigned channel) {
    const double value = channel / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

COLORREF Mix(COLORREF from, COLORREF to, double t) {
    const auto channel = [t](unsigned a, unsigned b) {
        return static_cast<unsigned>(std::lround(a + (static_cast<double>(b) - a) * t));
    };
    return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
               channel(GetBValue(from), GetBValue(to)));
}

bool IsDark(COLORREF color) {
    return RelativeLuminance(color) < 0.18;
}

}  // namespace

COLORREF ElementColor(int atomicNumber) {
    for (const ElementColorEntry& entry : kElementColors) {
        if (entry.atomicNumber == atomicNumber) {
            return entry.color;
        }
    }
    return RGB(0, 0, 0);
}

double RelativeLuminance(COLORREF color) {
    return 0.2126 * Linear(GetRValue(color)) + 0.7152 * Linear(GetGValue(color)) +
           0.0722 * Linear(GetBValue(color));
}

double ContrastRatio(COLORREF a, COLORREF b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

COLORREF WithContrast(COLORREF color, COLORREF background, double minimum) {
    return WithContrastOnAll(color, background, {background}, minimum);
}

COLORREF WithContrastOnAll(COLORREF color, COLORREF background,
                           const std::vector<COLORREF>& underlays, double minimum) {
    const COLORREF target = IsDark(background) ? RGB(255, 255, 255) : RGB(0, 0, 0);
    const auto readable = [&](COLORREF candidate) {
        return std::all_of(underlays.begin(), underlays.end(), [&](COLORREF under) {
            return ContrastRatio(candidate, under) >= minimum;
        });
    };
    constexpr int kSteps = 20;
    for (int step = 0; step <= kSteps; ++step) {
        const COLORREF mixed = Mix(color, target, static_cast<double>(step) / kSteps);
        if (readable(mixed)) {
            return mixed;
        }
    }
    return target;
}

COLORREF HaloColor(COLORREF color, COLORREF background) {
    // A little more than kLabelContrast, so that the label's own steps reach it.
    constexpr double kRoom = 4.7;
    const bool dark = IsDark(background);
    const COLORREF toward = dark ? RGB(0, 0, 0) : RGB(255, 255, 255);
    const COLORREF label = dark ? RGB(255, 255, 255) : RGB(0, 0, 0);
    constexpr int kSteps = 20;
    for (int step = 0; step <= kSteps; ++step) {
        const COLORREF halo = Mix(color, toward, static_cast<double>(step) / kSteps);
        if (ContrastRatio(label, halo) >= kRoom) {
            return halo;
        }
    }
    return toward;
}

COLORREF ForegroundFor(COLORREF background) {
    return IsDark(background) ? RGB(235, 235, 235) : RGB(0, 0, 0);
}

}  // namespace molstruct
