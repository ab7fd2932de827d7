#pragma once

#include "molstruct/containers/array.h"
#include "molstruct/platform/color.h"
#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// One functional group: its name, its colour in drawings and the 0-based indices of its atoms.
class MOLSTRUCT_API CAtomGroup {
  public:
    CString m_name;
    COLORREF m_color = 0;
    Array<int> m_atomIndices;
};

}  // namespace molstruct
