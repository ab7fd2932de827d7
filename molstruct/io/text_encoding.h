#pragma once

#include "molstruct/platform/export.h"

#include <string>
#include <string_view>

#include "molstruct/platform/cstring.h"

namespace molstruct::io {

// Text read from a file: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252, the
// code page in which hosts store molfile text.
MOLSTRUCT_API CString DecodeInputText(std::string_view bytes);

// Appends the UTF-8 form of wide text; a value that is no Unicode scalar becomes U+FFFD.
MOLSTRUCT_API void AppendUtf8(std::string& out, std::wstring_view text);
MOLSTRUCT_API std::string ToUtf8(std::wstring_view text);

// The same for text shown on a terminal, where control characters would act (move the cursor,
// set the window title) or break the layout: tabs and line breaks become blanks, every other
// control character (C0, DEL, C1) becomes U+FFFD.
MOLSTRUCT_API void AppendVisibleUtf8(std::string& out, std::wstring_view text);

// Bytes of unknown encoding (a file name, a message that holds one) shown on a terminal:
// decoded as input text (DecodeInputText), then appended as AppendVisibleUtf8 does.
MOLSTRUCT_API void AppendVisibleText(std::string& out, std::string_view bytes);

}  // namespace molstruct::io
