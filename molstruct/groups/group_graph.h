#pragma once

// The view of a molecule that functional-group detection works on: what kind each atom is, its
// aromaticity and its bonds, with the bonds that name no atom of the molecule left out.

#include <cstdint>
#include <vector>

#include "molstruct/model/molecule.h"

namespace molstruct {

enum class AtomKind : std::uint8_t {
    kCarbon,
    kHydrogen,  // H, D and T: neither marked nor part of an environment
    kHetero,    // any other element of the periodic table
    kOther,     // a symbol that names no element (R, *, A, Q, ...): ignored
};

// Bond codes: the bond orders 1 to 3 and 4 for aromatic. A bond flagged aromatic is aromatic
// whatever its type; any other bond of a type other than 2 or 3 counts as single.
enum class BondKind : std::uint8_t { kSingle = 1, kDouble = 2, kTriple = 3, kAromatic = 4 };

struct GraphAtom {
    AtomKind kind = AtomKind::kOther;
    bool aromatic = false;
    bool oxygenNitrogenSulfur = false;
    // The element symbol of carbons and heteroatoms, NUL-padded.
    wchar_t symbol[3] = {};
};

struct GraphNeighbor {
    int atom;
    int bond;  // position in the molecule's bond list
    BondKind kind;
};

class GroupGraph {
  public:
    GroupGraph() = default;
    // Missing flags count as false; flags beyond the atom or bond count are ignored.
    GroupGraph(CMolecule& molecule, const std::vector<bool>& aromaticAtoms,
               const std::vector<bool>& aromaticBonds);
    // The view of another molecule, in the storage of the last.
    void Assign(CMolecule& molecule, const std::vector<bool>& aromaticAtoms,
                const std::vector<bool>& aromaticBonds);

    int AtomCount() const { return static_cast<int>(m_atoms.size()); }
    const GraphAtom& AtomAt(int index) const { return m_atoms[static_cast<std::size_t>(index)]; }

    // The neighbours of an atom, one entry per bond.
    const GraphNeighbor* NeighborsBegin(int atom) const {
        return m_neighbors.data() + m_offsets[static_cast<std::size_t>(atom)];
    }
    const GraphNeighbor* NeighborsEnd(int atom) const {
        return m_neighbors.data() + m_offsets[static_cast<std::size_t>(atom) + 1];
    }

    // True when every bond of the atom is single.
    bool HasOnlySingleBonds(int atom) const;
    bool IsAromaticHeteroatom(int atom) const {
        const GraphAtom& a = AtomAt(atom);
        return a.kind == AtomKind::kHetero && a.aromatic;
    }

  private:
    std::vector<GraphAtom> m_atoms;
    std::vector<int> m_offsets;
    std::vector<GraphNeighbor> m_neighbors;
    // While assigning: the bonds between two different atoms of the molecule (0-based), and the
    // next free slot of each atom.
    struct ValidBond {
        int a;
        int b;
        int index;
        BondKind kind;
    };
    std::vector<ValidBond> m_bonds;
    std::vector<int> m_fill;
};

}  // namespace molstruct
