#pragma once
// The smallest set of smallest rings of a molecule (a minimum cycle basis of its bond graph):
// as many rings as bonds - atoms + connected components, counting each bonded pair of atoms
// once and leaving out bonds of an atom to itself and bonds to atoms outside the atom list. Each
// ring is its atoms, 0-based positions in the atom list, in ring order; the rings come shortest
// first. The symmetrized set adds the rings of the same sizes that the choice of a basis left
// out (every ring that is no sum of smaller rings): 32 for C60, 6 for cubane.
#include <memory>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// Reusable storage for many molecules: a finder that is kept allocates little after the first
// few molecules. Not to be shared between threads.
class MOLSTRUCT_API SmallestRingFinder {
  public:
    SmallestRingFinder();
    ~SmallestRingFinder();
    SmallestRingFinder(const SmallestRingFinder&) = delete;
    SmallestRingFinder& operator=(const SmallestRingFinder&) = delete;

    // The rings of molecule; valid until the next call.
    const std::vector<std::vector<int>>& Find(CMolecule& molecule, bool symmetrized = false);

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

MOLSTRUCT_API std::vector<std::vector<int>> GetSmallestRings(CMolecule& molecule,
                                                             bool symmetrized = false);

}  // namespace molstruct
