#pragma once

#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// The common name of a functional group's type text ("amide" for "CNC(C)=O"), or an empty
// string when the type is not one of the named ones.
MOLSTRUCT_API CString FunctionalGroupName(const CString& type);

}  // namespace molstruct
