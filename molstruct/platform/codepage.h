#pragma once

#include <string>
#include <string_view>

#include "molstruct/platform/export.h"

namespace molstruct {

// The host's single-byte code page, Windows-1252, so that text narrowed here reads back
// identically on hosts of other systems. A character the code page cannot represent becomes
// its default character "?".
MOLSTRUCT_API std::string NarrowToCodePage(std::wstring_view text);
MOLSTRUCT_API std::wstring WidenFromCodePage(std::string_view bytes);
MOLSTRUCT_API char NarrowCharToCodePage(wchar_t ch);
MOLSTRUCT_API wchar_t WidenCharFromCodePage(unsigned char byte);

}  // namespace molstruct
