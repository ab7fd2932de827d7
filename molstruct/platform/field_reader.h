#pragma once

#include <string_view>

#include "molstruct/platform/export.h"

namespace molstruct {

// Reads an integer like the C library's wide-string conversion: leading white space, an
// optional sign, the decimal digits up to the first other character; 0 without digits.
// A value past the int range saturates at INT_MAX or INT_MIN.
MOLSTRUCT_API int ReadInt(std::wstring_view text);

// Reads a floating-point number like the C library's wide-string conversion, with
// decimalPoint as the decimal separator whatever the process locale is: leading white space,
// sign, digits, exponent, "inf", "nan" and hexadecimal forms; 0.0 when nothing converts.
// When consumed is given it receives the number of characters read (0 when nothing converts).
// Numbers longer than 400 characters are read from their first 400.
MOLSTRUCT_API double ReadDouble(std::wstring_view text, std::wstring_view decimalPoint = L".",
                                int* consumed = nullptr);

// The decimal point of the C library's current locale, widened from the host's code page,
// at most 7 characters, in an 8-slot buffer whose last slot is 0.
MOLSTRUCT_API void CurrentLocaleDecimalPoint(wchar_t (&out)[8]);

}  // namespace molstruct
