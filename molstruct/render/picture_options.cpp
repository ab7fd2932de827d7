#include "molstruct/render/picture_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>
#include <utility>

namespace molstruct {
namespace {

struct NamedColor {
    std::string_view name;
    COLORREF color;
};

constexpr NamedColor kNamedColors[] = {
    {"white", RGB(255, 255, 255)}, {"black", RGB(0, 0, 0)},      {"red", RGB(255, 0, 0)},
    {"green", RGB(0, 128, 0)},     {"blue", RGB(0, 0, 255)},     {"yellow", RGB(255, 255, 0)},
    {"gray", RGB(128, 128, 128)},  {"grey", RGB(128, 128, 128)}, {"silver", RGB(192, 192, 192)},
};

std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool ParseHexDigits(std::string_view digits, unsigned& value) {
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return !digits.empty() && result.ec == std::errc() &&
           result.ptr == digits.data() + digits.size();
}

}  // namespace

bool ParseColor(const std::string& text, COLORREF& color) {
    const std::string lower = AsciiLower(text);
    for (const NamedColor& named : kNamedColors) {
        if (lower == named.name) {
            color = named.color;
            return true;
        }
    }
    std::string_view digits(lower);
    if (digits.starts_with('#')) {
        digits.remove_prefix(1);
    }
    unsigned value = 0;
    if (digits.size() == 6 && ParseHexDigits(digits, value)) {
        color = RGB(value >> 16, value >> 8, value);
        return true;
    }
    if (digits.size() == 3 && ParseHexDigits(digits, value)) {
        const unsigned r = (value >> 8) & 0xF;
        const unsigned g = (value >> 4) & 0xF;
        const unsigned b = value & 0xF;
        color = RGB(r * 17, g * 17, b * 17);
        return true;
    }
    return false;
}

bool ParseLayoutChoice(const std::string& text, LayoutChoice& layout) {
    constexpr std::pair<std::string_view, LayoutChoice> kChoices[] = {
        {"auto", LayoutChoice::kAuto}, {"file", LayoutChoice::kFile}, {"2d", LayoutChoice::k2D}};
    for (const auto& [name, choice] : kChoices) {
        if (text == name) {
            layout = choice;
            return true;
        }
    }
    return false;
}

bool ParseHydrogenChoice(const std::string& text, bool& hide) {
    if (text != "keep" && text != "hide") {
        return false;
    }
    hide = text == "hide";
    return true;
}

}  // namespace molstruct
