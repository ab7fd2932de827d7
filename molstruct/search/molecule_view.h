#pragma once
// The values of a molecule's atoms and bonds that patterns test, computed once per molecule and
// shared by every pattern matched against it.
#include <vector>

#include "molstruct/chemistry/aromaticity.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/export.h"

namespace molstruct {

enum class BondKind { kSingle, kDouble, kTriple, kAromatic, kOther };

struct ViewAtom {
    int atomicNumber = 0;  // 0 for symbols that name no element; D and T are 1
    int massNumber = 0;    // 0 for the natural mixture
    int charge = 0;
    bool aromatic = false;
    int implicitHydrogens = 0;  // the molecule's own count (Atom::GetNumHydrogens)
    int totalHydrogens = 0;     // implicit ones and bonded hydrogen atoms
    int degree = 0;             // bonded atoms
    int valence = 0;            // bond orders (aromatic 1.5, rounded) and implicit hydrogens
    int ringCount = 0;          // rings of the symmetrized smallest set through the atom
    int smallestRing = 0;       // size of the smallest of them, 0 outside rings
    int ringBonds = 0;          // bonds of the atom that lie in a ring
};

struct ViewBond {
    int atom1 = 0;  // 0-based
    int atom2 = 0;
    BondKind kind = BondKind::kSingle;
    bool inRing = false;
};

// One bonded neighbour of an atom.
struct ViewNeighbour {
    int atom;
    int bond;  // index in MoleculeView::Bonds()
};

class MOLSTRUCT_API MoleculeView {
  public:
    // The perceiver is borrowed for the construction only; reuse one across molecules.
    MoleculeView(CMolecule& molecule, AromaticityPerceiver& perceiver);
    explicit MoleculeView(CMolecule& molecule);

    int AtomCount() const { return static_cast<int>(m_atoms.size()); }
    const ViewAtom& AtomAt(int index) const { return m_atoms[static_cast<std::size_t>(index)]; }
    const std::vector<ViewBond>& Bonds() const { return m_bonds; }
    const std::vector<ViewNeighbour>& Neighbours(int atom) const {
        return m_neighbours[static_cast<std::size_t>(atom)];
    }
    // The bond between two atoms, -1 for none.
    int BondBetween(int atom1, int atom2) const;

  private:
    void ReadAtoms(CMolecule& molecule);
    void ReadBonds(CMolecule& molecule, const AromaticityFlags& aromaticity);
    void ReadRings(const std::vector<std::vector<int>>& rings);
    void CountPerAtom();

    std::vector<ViewAtom> m_atoms;
    std::vector<ViewBond> m_bonds;
    std::vector<std::vector<ViewNeighbour>> m_neighbours;
};

}  // namespace molstruct
