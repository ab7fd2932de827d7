#pragma once

#include <string>
#include <string_view>

#include "molstruct/platform/export.h"

namespace molstruct {

// Appends the UTF-8 encoding of one code point; a surrogate or a value past U+10FFFF becomes
// U+FFFD.
MOLSTRUCT_API void AppendUtf8(std::string& out, char32_t code);

// The UTF-8 encoding of wide text, for file names, terminals and documents.
MOLSTRUCT_API std::string ToUtf8(std::wstring_view text);

}  // namespace molstruct
