#pragma once
// Aromaticity of atoms and bonds, perceived from Kekule structures and from aromatic (type 4)
// bonds alike, by the Hückel rule: a ring, or a combination of fused rings whose outline is one
// ring, is aromatic when its atoms contribute 4n + 2 pi electrons. Each ring atom contributes
// 0, 1 or 2 electrons, or rules its rings out; docs/chemistry.md gives the rules. The rings are
// the symmetrized smallest set of smallest rings.
#include <memory>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// One flag per atom (position in the atom list) and per bond (position in the bond list). A
// bond is aromatic when it lies in an aromatic ring; repeated bonds between two atoms share the
// flag of the first of them, and bonds of an atom to itself or to a missing atom are never
// aromatic.
struct MOLSTRUCT_API AromaticityFlags {
    std::vector<bool> atoms;
    std::vector<bool> bonds;
};

// Reusable storage for many molecules. Not to be shared between threads.
class MOLSTRUCT_API AromaticityPerceiver {
  public:
    AromaticityPerceiver();
    ~AromaticityPerceiver();
    AromaticityPerceiver(const AromaticityPerceiver&) = delete;
    AromaticityPerceiver& operator=(const AromaticityPerceiver&) = delete;

    // The flags of molecule; valid until the next call.
    const AromaticityFlags& Perceive(CMolecule& molecule);
    // The rings the last Perceive looked at: the symmetrized smallest set of smallest rings, as
    // SmallestRingFinder::Find(molecule, true) gives them; valid until the next call.
    const std::vector<std::vector<int>>& Rings() const;

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

MOLSTRUCT_API AromaticityFlags PerceiveAromaticity(CMolecule& molecule);

}  // namespace molstruct
