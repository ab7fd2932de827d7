#pragma once

#include "molstruct/containers/array.h"
#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"

namespace molstruct {

class CMolecule;

// The names a person may give the selected atoms: the host's candidates for the current method
// (GetFunctionalGroups), appended to names. The host is asked only when there is a current method
// and atoms are selected or all groups are shown; the result says whether it was asked.
MOLSTRUCT_API bool GetCandidateGroupNames(CMolecule& molecule, Array<CString>& names);

}  // namespace molstruct
