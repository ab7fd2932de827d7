#include "molstruct/groups/functional_group_finder.h"

#include "molstruct/chemistry/aromaticity.h"
#include "molstruct/groups/functional_group_detector.h"

namespace molstruct {

std::vector<FunctionalGroup> FindFunctionalGroups(CMolecule& molecule,
                                                  const std::vector<bool>& aromaticAtoms,
                                                  const std::vector<bool>& aromaticBonds) {
    FunctionalGroupDetector detector;
    std::vector<FunctionalGroup> groups;
    PerceptionBudget budget;
    detector.Detect(molecule, aromaticAtoms, aromaticBonds, groups, budget);
    return groups;
}

std::vector<FunctionalGroup> FindFunctionalGroups(CMolecule& molecule) {
    const int atomCount = molecule.GetNumAtoms();
    const int bondCount = molecule.GetNumBonds();
    std::vector<bool> aromaticAtoms(static_cast<std::size_t>(atomCount), false);
    std::vector<bool> aromaticBonds(static_cast<std::size_t>(bondCount), false);
    for (int i = 0; i < bondCount; ++i) {
        const Bond& bond = molecule.GetBondAt(i);
        const int a = bond.GetAtom1();
        const int b = bond.GetAtom2();
        if (bond.GetOrder() != kAromaticBondType || a < 1 || a > atomCount || b < 1 ||
            b > atomCount) {
            continue;
        }
        aromaticBonds[static_cast<std::size_t>(i)] = true;
        aromaticAtoms[static_cast<std::size_t>(a) - 1] = true;
        aromaticAtoms[static_cast<std::size_t>(b) - 1] = true;
    }
    return FindFunctionalGroups(molecule, aromaticAtoms, aromaticBonds);
}

std::vector<FunctionalGroup> DetectFunctionalGroups(CMolecule& molecule) {
    const AromaticityFlags aromaticity = PerceiveAromaticity(molecule);
    return FindFunctionalGroups(molecule, aromaticity.atoms, aromaticity.bonds);
}

}  // namespace molstruct
