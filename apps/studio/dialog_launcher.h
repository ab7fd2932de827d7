#pragma once

#include "molstruct/model/molecule.h"

namespace molstruct::studio {

// Runs the library's dialogs modally on the caller's molecule, which they change in place.
// Both return the dialog's result (IDOK or IDCANCEL).
int RunFunctionalGroupDialog(CMolecule& molecule);
int RunGroupsAndNumberingSheet(CMolecule& molecule);

}  // namespace molstruct::studio
