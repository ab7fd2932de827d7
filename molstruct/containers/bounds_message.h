#pragma once

#include "molstruct/platform/message.h"

namespace molstruct {

// Tells the user that an index missed the contents of a container.
inline void ReportOutOfBounds() {
    AfxMessageBox(CString(L"Attempted to access array member out-of-bounds"), MB_OK, 0);
}

}  // namespace molstruct
