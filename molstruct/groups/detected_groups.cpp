#include "molstruct/groups/detected_groups.h"

namespace molstruct {
namespace {

bool HasMethod(CMolecule& molecule, int method) {
    for (int p = 0; p < molecule.GetNumMethods(); ++p) {
        if (molecule.GetMethodIdAt(p) == method) {
            return true;
        }
    }
    return false;
}

}  // namespace

void AddFunctionalGroupsToMethod(CMolecule& molecule, int method, const CString& methodName,
                                 const std::vector<FunctionalGroup>& groups) {
    if (!HasMethod(molecule, method)) {
        molecule.AddNewMethod(method, methodName);
    }
    for (const FunctionalGroup& group : groups) {
        Array<int> atoms;
        for (const int atom : group.atoms) {
            atoms.Add(atom);
        }
        const CString& name = group.name.GetLength() > 0 ? group.name : group.type;
        molecule.SetAtomsForFuncGroup(method, name, atoms);
    }
}

std::vector<FunctionalGroup> FillMethodWithFunctionalGroups(
    CMolecule& molecule, int method, const CString& methodName,
    const std::vector<bool>& aromaticAtoms, const std::vector<bool>& aromaticBonds) {
    std::vector<FunctionalGroup> groups =
        FindFunctionalGroups(molecule, aromaticAtoms, aromaticBonds);
    AddFunctionalGroupsToMethod(molecule, method, methodName, groups);
    return groups;
}

std::vector<FunctionalGroup> FillMethodWithDetectedGroups(CMolecule& molecule, int method,
                                                          const CString& methodName) {
    std::vector<FunctionalGroup> groups = DetectFunctionalGroups(molecule);
    AddFunctionalGroupsToMethod(molecule, method, methodName, groups);
    return groups;
}

}  // namespace molstruct
