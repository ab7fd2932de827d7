#pragma once

#include <functional>

#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"
#include "molstruct/platform/types.h"

namespace molstruct {

inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// Receives every text the library shows to the user; returns the button pressed.
using MessageSink = std::function<int(const CString& text, UINT type, UINT helpContext)>;

// Shows text to the user through the process-wide message sink. The default sink writes the
// text to standard error and answers IDOK.
MOLSTRUCT_API int AfxMessageBox(const CString& text, UINT type = MB_OK, UINT helpContext = 0);

// Replaces the message sink and returns the previous one; an empty sink restores the default.
MOLSTRUCT_API MessageSink SetMessageSink(MessageSink sink);

}  // namespace molstruct
