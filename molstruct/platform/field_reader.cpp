#include "molstruct/platform/field_reader.h"

#include <locale.h>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <string>

#include "molstruct/platform/codepage.h"

namespace molstruct {
namespace {

bool IsSpace(wchar_t ch) {
    return ch == L' ' || (ch >= 9 && ch <= 13);
}

locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

int ReadInt(std::wstring_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        if (value > static_cast<long long>(INT_MAX) + 1) {
            value = static_cast<long long>(INT_MAX) + 1;
        }
    }
    if (negative) {
        value = -value;
    }
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

double ReadDouble(std::wstring_view text, std::wstring_view decimalPoint, int* consumed) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    // The candidate number in the C locale's spelling, with the wide position after each of its
    // characters. A character that cannot belong to a number ends it, and so does a "." when
    // the decimal point is another text.
    constexpr std::string_view kNumberCharacters = "0123456789+-eEpPxXaAbBcCdDfFiInNtTyY";
    std::string narrow;
    constexpr std::size_t kMaxLength = 400;
    std::wstring_view::size_type ends[kMaxLength];
    while (i < text.size() && narrow.size() < kMaxLength) {
        if (!decimalPoint.empty() && text.substr(i, decimalPoint.size()) == decimalPoint) {
            i += decimalPoint.size();
            ends[narrow.size()] = i;
            narrow.push_back('.');
            continue;
        }
        const wchar_t ch = text[i];
        if (ch > 0x7F || kNumberCharacters.find(static_cast<char>(ch)) == std::string_view::npos) {
            break;
        }
        ++i;
        ends[narrow.size()] = i;
        narrow.push_back(static_cast<char>(ch));
    }
    char* end = nullptr;
    const double value = strtod_l(narrow.c_str(), &end, CLocale());
    const auto used = static_cast<std::size_t>(end - narrow.c_str());
    if (consumed != nullptr) {
        *consumed = used == 0 ? 0 : static_cast<int>(ends[used - 1]);
    }
    return used == 0 ? 0.0 : value;
}

void CurrentLocaleDecimalPoint(wchar_t (&out)[8]) {
    const lconv* conventions = std::localeconv();
    const char* point = conventions != nullptr && conventions->decimal_point != nullptr
                            ? conventions->decimal_point
                            : ".";
    const std::wstring wide = WidenFromCodePage(point);
    std::size_t i = 0;
    for (; i < 7 && i < wide.size(); ++i) {
        out[i] = wide[i];
    }
    for (; i < 8; ++i) {
        out[i] = 0;
    }
}

}  // namespace molstruct
