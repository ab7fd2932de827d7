#pragma once
// The perceived chemistry of a molecule in one call: the smallest set of smallest rings, the
// symmetrized set, the aromaticity and the functional groups, with the rings found once and
// shared. Each part equals what its own function gives: GetSmallestRings(molecule),
// GetSmallestRings(molecule, true), PerceiveAromaticity(molecule) and
// DetectFunctionalGroups(molecule).
#include <memory>
#include <vector>

#include "molstruct/chemistry/aromaticity.h"
#include "molstruct/groups/functional_group_finder.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/export.h"

namespace molstruct {

struct MOLSTRUCT_API MoleculePerception {
    std::vector<std::vector<int>> smallestRings;     // 0-based atoms in ring order
    std::vector<std::vector<int>> symmetrizedRings;  // the same, every relevant ring
    AromaticityFlags aromaticity;                    // per atom and per bond
    std::vector<FunctionalGroup> functionalGroups;   // by their lowest atom
};

// Reusable storage for many molecules: a perceiver that is kept allocates little after the
// first few molecules. Not to be shared between threads.
class MOLSTRUCT_API MoleculePerceiver {
  public:
    MoleculePerceiver();
    ~MoleculePerceiver();
    MoleculePerceiver(const MoleculePerceiver&) = delete;
    MoleculePerceiver& operator=(const MoleculePerceiver&) = delete;

    // The perception of molecule; valid until the next call.
    const MoleculePerception& Perceive(CMolecule& molecule);

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

MOLSTRUCT_API MoleculePerception PerceiveMolecule(CMolecule& molecule);

}  // namespace molstruct
