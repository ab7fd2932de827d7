#pragma once

#include <vector>

#include "molstruct/groups/functional_group_finder.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// Adds the groups to a method of the molecule as groups made by hand are added: one
// SetAtomsForFuncGroup per group, in the order given, with the group's atoms (not its
// environment) and its name, or its type text when it has no name. So the new groups take the
// next group indices and colours of the method. The method is registered under methodName
// when the molecule has no method of that id (a known method keeps its name), and the groups
// it already has stay.
MOLSTRUCT_API void AddFunctionalGroupsToMethod(CMolecule& molecule, int method,
                                               const CString& methodName,
                                               const std::vector<FunctionalGroup>& groups);

// Finds the groups of the molecule (FindFunctionalGroups with the given aromaticity), adds them
// to the method as AddFunctionalGroupsToMethod does and returns them.
MOLSTRUCT_API std::vector<FunctionalGroup> FillMethodWithFunctionalGroups(
    CMolecule& molecule, int method, const CString& methodName,
    const std::vector<bool>& aromaticAtoms, const std::vector<bool>& aromaticBonds);

// The same with the aromaticity the library perceives (DetectFunctionalGroups).
MOLSTRUCT_API std::vector<FunctionalGroup> FillMethodWithDetectedGroups(CMolecule& molecule,
                                                                        int method,
                                                                        const CString& methodName);

}  // namespace molstruct
