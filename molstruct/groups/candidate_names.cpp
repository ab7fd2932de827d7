#include "molstruct/groups/candidate_names.h"

#include "molstruct/model/molecule.h"

namespace molstruct {

bool GetCandidateGroupNames(CMolecule& molecule, Array<CString>& names) {
    if (molecule.GetCurrentMethod() == -1) {
        return false;
    }
    if (molecule.GetNumSelectedAtoms() <= 0 && !molecule.IsShowingAllGroups()) {
        return false;
    }
    molecule.GetFunctionalGroups(names);  // tells the user when the atoms are unconnected
    return true;
}

}  // namespace molstruct
