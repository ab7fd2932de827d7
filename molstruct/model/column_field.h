#pragma once

#include <string_view>

#include "molstruct/platform/field_reader.h"

namespace molstruct {

// The characters at 1-based column `column` to column + length - 1 of one line of molfile text.
// The field ends early at the end of the text or at a 0 character; a field that starts past the
// end is empty.
inline std::wstring_view ColumnField(std::wstring_view line, long long column, long long length) {
    if (column < 1 || length <= 0) {
        return {};
    }
    const long long start = column - 1;
    if (start >= static_cast<long long>(line.size())) {
        return {};
    }
    std::wstring_view field = line.substr(static_cast<std::size_t>(start));
    if (length < static_cast<long long>(field.size())) {
        field = field.substr(0, static_cast<std::size_t>(length));
    }
    // Fields are a few characters long: a plain loop beats a library search.
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == L'\0') {
            return field.substr(0, i);
        }
    }
    return field;
}

// The digit value of ch, or a value above 9 when ch is no decimal digit.
inline unsigned DigitValue(wchar_t ch) {
    return static_cast<unsigned>(ch) - static_cast<unsigned>(L'0');
}

// ReadInt of a short field. Fields of up to 9 characters cannot leave the int range, so the
// common case needs no saturation; longer ones go to ReadInt. A 3-character field holding a
// right-aligned number without sign, the V2000 spelling of counts, atom numbers and codes, is
// read without a loop.
inline int ReadFieldInt(std::wstring_view field) {
    if (field.size() == 3) {
        const unsigned last = DigitValue(field[2]);
        const unsigned middle = DigitValue(field[1]);
        if (last <= 9) {
            if (field[0] == L' ' && field[1] == L' ') {
                return static_cast<int>(last);
            }
            if (middle <= 9) {
                if (field[0] == L' ') {
                    return static_cast<int>(middle * 10 + last);
                }
                const unsigned first = DigitValue(field[0]);
                if (first <= 9) {
                    return static_cast<int>(first * 100 + middle * 10 + last);
                }
            }
        }
    }
    if (field.size() > 9) {
        return ReadInt(field);
    }
    std::size_t i = 0;
    while (i < field.size() && (field[i] == L' ' || (field[i] >= 9 && field[i] <= 13))) {
        ++i;
    }
    bool negative = false;
    if (i < field.size() && (field[i] == L'+' || field[i] == L'-')) {
        negative = field[i] == L'-';
        ++i;
    }
    int value = 0;
    for (; i < field.size() && field[i] >= L'0' && field[i] <= L'9'; ++i) {
        value = value * 10 + (field[i] - L'0');
    }
    return negative ? -value : value;
}

// The V2000 counts-line field of 3 characters at 0-based position first; 0 past the line's end.
inline int CountsField(std::wstring_view line, std::size_t first) {
    return line.size() <= first ? 0 : ReadFieldInt(line.substr(first, 3));
}

}  // namespace molstruct
