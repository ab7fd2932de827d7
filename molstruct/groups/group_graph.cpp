#include "molstruct/groups/group_graph.h"

#include <string_view>

#include "molstruct/chemistry/atom_fields.h"
#include "molstruct/model/periodic_table.h"

namespace molstruct {
namespace {

bool Flag(const std::vector<bool>& flags, int index) {
    return static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)];
}

// The kind of an element symbol; the common ones are known without a look-up in the table.
AtomKind KindOfSymbol(const CString& id) {
    const std::wstring_view symbol = id.View();
    if (symbol.size() == 1) {
        switch (symbol[0]) {
            case L'C':
                return AtomKind::kCarbon;
            case L'H':
            case L'D':
            case L'T':
                return AtomKind::kHydrogen;
            case L'N':
            case L'O':
            case L'S':
            case L'F':
            case L'P':
            case L'I':
            case L'B':
                return AtomKind::kHetero;
            default:
                break;
        }
    } else if (symbol.size() == 2 && ((symbol[0] == L'C' && symbol[1] == L'l') ||
                                      (symbol[0] == L'B' && symbol[1] == L'r'))) {
        return AtomKind::kHetero;
    }
    const bool element = symbol.size() <= 2 && PeriodicTable::GetAtomicNumber(id) > 0;
    return element ? AtomKind::kHetero : AtomKind::kOther;
}

GraphAtom Classify(Atom& atom, bool aromatic) {
    const CString& id = AtomSymbol(atom);
    GraphAtom result;
    result.aromatic = aromatic;
    result.kind = KindOfSymbol(id);
    if (result.kind == AtomKind::kOther) {
        return result;
    }
    const std::wstring_view symbol = id.View();
    result.oxygenNitrogenSulfur =
        symbol.size() == 1 && (symbol[0] == L'O' || symbol[0] == L'N' || symbol[0] == L'S');
    for (std::size_t i = 0; i < symbol.size(); ++i) {
        result.symbol[i] = symbol[i];
    }
    return result;
}

BondKind KindOf(const Bond& bond, bool aromatic) {
    if (aromatic) {
        return BondKind::kAromatic;
    }
    switch (bond.GetOrder()) {
        case 2:
            return BondKind::kDouble;
        case 3:
            return BondKind::kTriple;
        default:
            return BondKind::kSingle;
    }
}

}  // namespace

GroupGraph::GroupGraph(CMolecule& molecule, const std::vector<bool>& aromaticAtoms,
                       const std::vector<bool>& aromaticBonds) {
    Assign(molecule, aromaticAtoms, aromaticBonds);
}

void GroupGraph::Assign(CMolecule& molecule, const std::vector<bool>& aromaticAtoms,
                        const std::vector<bool>& aromaticBonds) {
    const int atomCount = molecule.GetNumAtoms();
    m_atoms.clear();
    m_atoms.reserve(static_cast<std::size_t>(atomCount));
    for (int i = 0; i < atomCount; ++i) {
        m_atoms.push_back(Classify(molecule.GetAtomAt(i), Flag(aromaticAtoms, i)));
    }
    // The valid bonds once, with their kinds; their degrees give the offsets, then each bond
    // fills two slots.
    const int bondCount = molecule.GetNumBonds();
    m_bonds.clear();
    m_offsets.assign(static_cast<std::size_t>(atomCount) + 1, 0);
    for (int i = 0; i < bondCount; ++i) {
        const Bond& bond = molecule.GetBondAt(i);
        const int a = bond.GetAtom1();
        const int b = bond.GetAtom2();
        if (a < 1 || a > atomCount || b < 1 || b > atomCount || a == b) {
            continue;
        }
        m_bonds.push_back({a - 1, b - 1, i, KindOf(bond, Flag(aromaticBonds, i))});
        ++m_offsets[static_cast<std::size_t>(a)];
        ++m_offsets[static_cast<std::size_t>(b)];
    }
    for (std::size_t i = 1; i < m_offsets.size(); ++i) {
        m_offsets[i] += m_offsets[i - 1];
    }
    m_neighbors.resize(static_cast<std::size_t>(m_offsets.back()));
    std::vector<int>& next = m_fill;
    next.assign(m_offsets.begin(), m_offsets.end() - 1);
    for (const ValidBond& bond : m_bonds) {
        m_neighbors[static_cast<std::size_t>(next[static_cast<std::size_t>(bond.a)]++)] = {
            bond.b, bond.index, bond.kind};
        m_neighbors[static_cast<std::size_t>(next[static_cast<std::size_t>(bond.b)]++)] = {
            bond.a, bond.index, bond.kind};
    }
}

bool GroupGraph::HasOnlySingleBonds(int atom) const {
    for (const GraphNeighbor* n = NeighborsBegin(atom); n != NeighborsEnd(atom); ++n) {
        if (n->kind != BondKind::kSingle) {
            return false;
        }
    }
    return true;
}

}  // namespace molstruct
