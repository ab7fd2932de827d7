#pragma once

#include <cstdint>

namespace molstruct {

// The integer types of the desktop platform, with their 32-bit meaning.
using UINT = unsigned int;
using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using WCHAR = wchar_t;
using LPARAM = long;
using WPARAM = unsigned long;
using LRESULT = long;

inline constexpr BOOL kTrue = 1;
inline constexpr BOOL kFalse = 0;

}  // namespace molstruct
