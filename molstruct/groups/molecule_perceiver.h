#pragma once
// The perceived chemistry of a molecule in one call: the smallest set of smallest rings, the
// symmetrized set, the aromaticity and the functional groups, with the rings found once and
// shared. Each part equals what its own function gives: GetSmallestRings(molecule),
// GetSmallestRings(molecule, true), PerceiveAromaticity(molecule) and
// DetectFunctionalGroups(molecule).
#include <memory>
#include <vector>

#include "molstruct/chemistry/aromaticity.h"
#include "molstruct/chemistry/perception_budget.h"
#include "molstruct/groups/functional_group_finder.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/export.h"

namespace molstruct {

struct MOLSTRUCT_API MoleculePerception {
    std::vector<std::vector<int>> smallestRings;     // 0-based atoms in ring order
    std::vector<std::vector<int>> symmetrizedRings;  // the same, every relevant ring
    AromaticityFlags aromaticity;                    // per atom and per bond
    std::vector<FunctionalGroup> functionalGroups;   // by their lowest atom
    // Whether the work budget lasted; when a stage ran out, its values and those of the stages
    // after it are what was found up to there (flags still one per atom and bond).
    PerceptionStatus status;
};

// Reusable storage for many molecules: a perceiver that is kept allocates little after the
// first few molecules. Not to be shared between threads.
class MOLSTRUCT_API MoleculePerceiver {
  public:
    // Each molecule's perception may spend budget units of work.
    explicit MoleculePerceiver(std::int64_t budget = kDefaultPerceptionBudget);
    ~MoleculePerceiver();
    MoleculePerceiver(const MoleculePerceiver&) = delete;
    MoleculePerceiver& operator=(const MoleculePerceiver&) = delete;

    // The perception of molecule; valid until the next call.
    const MoleculePerception& Perceive(CMolecule& molecule);
    // The smallest-rings stage alone: the two ring sets and the status, as Perceive gives them
    // (the same budget spent the same way); no aromaticity and no groups. Valid until the next
    // call.
    const MoleculePerception& PerceiveRings(CMolecule& molecule);

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

MOLSTRUCT_API MoleculePerception PerceiveMolecule(CMolecule& molecule);

}  // namespace molstruct
