/*
 * Flattens a CMolecule into plain arrays of atoms, bonds and neighbour lists, so that patterns can
 * be tested without going back to the molecule. The constructor keeps a fixed order: aromaticity
 * is perceived, atoms are read and flagged, bonds are read with their flags, rings are laid over
 * the stored bonds, and the per-atom counts come last because they need both bonds and ring marks.
 * Atom indices are 0-based here, while the model's bonds name their atoms from 1.
 */
#include "molstruct/search/molecule_view.h"

#include <algorithm>
#include <string>

#include "molstruct/chemistry/atom_fields.h"
#include "molstruct/model/atom.h"
#include "molstruct/model/bond.h"
#include "molstruct/model/element_symbols.h"

namespace molstruct {
namespace {

// The atomic number of an element symbol; 0 for "*" and for a symbol that names no element.
int ElementNumber(std::string_view symbol) {
    // A negative result becomes 0, leaving callers a single value for "no element".
    return std::max(AtomicNumber(symbol), 0);
}

// The symbol as ASCII; anything else makes it name no element.
std::string AsciiSymbol(const CString& symbol) {
    std::string text;
    for (const wchar_t c : symbol.View()) {
        if (c <= 0 || c >= 128) {
            return {};
        }
        text += static_cast<char>(c);
    }
    return text;
}

ViewAtom ElementOf(const Atom& atom) {
    ViewAtom view;
    const std::string symbol = AsciiSymbol(AtomSymbol(atom));
    view.massNumber = AtomMassNumber(atom);
    // D and T are hydrogen with a mass. A mass number set on the atom wins; otherwise D gets 2 and
    // T gets 3.
    if (symbol == "D" || symbol == "T") {
        view.atomicNumber = 1;
        if (view.massNumber == 0) {
            view.massNumber = symbol == "D" ? 2 : 3;
        }
    } else {
        view.atomicNumber = ElementNumber(symbol);
    }
    view.charge = AtomCharge(atom);
    view.implicitHydrogens = std::max(0, static_cast<int>(atom.GetNumHydrogens()));
    return view;
}

// Perceived aromaticity overrides the written order, so a Kekule double bond in an aromatic ring
// becomes kAromatic. Order 4 counts as aromatic even where perception set no flag.
BondKind KindOf(const Bond& bond, bool aromatic) {
    if (aromatic) {
        return BondKind::kAromatic;
    }
    switch (bond.GetOrder()) {
        case 1:
            return BondKind::kSingle;
        case 2:
            return BondKind::kDouble;
        case 3:
            return BondKind::kTriple;
        case 4:
            return BondKind::kAromatic;
        default:
            return BondKind::kOther;
    }
}

// Twice the bond's contribution to its atoms' valence: Kekule orders as written, 3 for a bond
// written aromatic (type 4).
int DoubledValence(const Bond& bond) {
    const int order = bond.GetOrder();
    if (order >= 1 && order <= 3) {
        return 2 * order;
    }
    return order == 4 ? 3 : 0;
}

}  // namespace

MoleculeView::MoleculeView(CMolecule& molecule) {
    AromaticityPerceiver perceiver;
    *this = MoleculeView(molecule, perceiver);
}

MoleculeView::MoleculeView(CMolecule& molecule, AromaticityPerceiver& perceiver) {
    const AromaticityFlags& aromaticity = perceiver.Perceive(molecule);
    ReadAtoms(molecule);
    for (std::size_t i = 0; i < m_atoms.size() && i < aromaticity.atoms.size(); ++i) {
        m_atoms[i].aromatic = aromaticity.atoms[i];
    }
    ReadBonds(molecule, aromaticity);
    ReadRings(perceiver.Rings());
    CountPerAtom();
}

int MoleculeView::BondBetween(int atom1, int atom2) const {
    for (const ViewNeighbour& neighbour : Neighbours(atom1)) {
        if (neighbour.atom == atom2) {
            return neighbour.bond;
        }
    }
    return -1;
}

void MoleculeView::ReadAtoms(CMolecule& molecule) {
    const int count = molecule.GetNumAtoms();
    m_atoms.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        m_atoms.push_back(ElementOf(molecule.GetAtomAt(i)));
    }
    // ReadBonds indexes these lists from its first bond on, through BondBetween, so each atom
    // needs its empty list now.
    m_neighbours.assign(m_atoms.size(), {});
}

// Bonds of an atom to itself or to a missing atom are left out; of repeated bonds between two
// atoms, the first stands for all.
void MoleculeView::ReadBonds(CMolecule& molecule, const AromaticityFlags& aromaticity) {
    const int count = molecule.GetNumBonds();
    // Counting in halves keeps the sums integral: two type 4 bonds and a single bond give 3 + 3 +
    // 2 = 8, a valence of 4 before hydrogens.
    std::vector<int> doubledValence(m_atoms.size(), 0);
    for (int i = 0; i < count; ++i) {
        const Bond& bond = molecule.GetBondAt(i);
        const int a = bond.GetAtom1() - 1;
        const int b = bond.GetAtom2() - 1;
        // The range tests must precede BondBetween, which indexes the neighbour lists unchecked.
        if (a < 0 || b < 0 || a >= AtomCount() || b >= AtomCount() || a == b ||
            BondBetween(a, b) >= 0) {
            continue;
        }
        // The flags follow the molecule's bond numbering, so they are looked up by i; index counts
        // only kept bonds and falls behind i after a skipped one.
        const bool aromatic = static_cast<std::size_t>(i) < aromaticity.bonds.size() &&
                              aromaticity.bonds[static_cast<std::size_t>(i)];
        const int index = static_cast<int>(m_bonds.size());
        m_bonds.push_back(ViewBond{a, b, KindOf(bond, aromatic), false});
        m_neighbours[static_cast<std::size_t>(a)].push_back(ViewNeighbour{b, index});
        m_neighbours[static_cast<std::size_t>(b)].push_back(ViewNeighbour{a, index});
        doubledValence[static_cast<std::size_t>(a)] += DoubledValence(bond);
        doubledValence[static_cast<std::size_t>(b)] += DoubledValence(bond);
    }
    for (std::size_t i = 0; i < m_atoms.size(); ++i) {
        // Halves round up, as 1.5 per aromatic bond does.
        m_atoms[i].valence = (doubledValence[i] + 1) / 2 + m_atoms[i].implicitHydrogens;
    }
}

void MoleculeView::ReadRings(const std::vector<std::vector<int>>& rings) {
    for (const std::vector<int>& ring : rings) {
        const int size = static_cast<int>(ring.size());
        for (int k = 0; k < size; ++k) {
            const int atom = ring[static_cast<std::size_t>(k)];
            // The modulo pairs the last atom with the first, so the closing bond is marked too: in
            // a ring of six, k = 5 leads to 0.
            const int next = ring[static_cast<std::size_t>((k + 1) % size)];
            if (atom < 0 || atom >= AtomCount() || next < 0 || next >= AtomCount()) {
                continue;
            }
            ViewAtom& view = m_atoms[static_cast<std::size_t>(atom)];
            ++view.ringCount;
            // 0 means no ring seen yet and must not enter the minimum, or it would stay 0.
            view.smallestRing = view.smallestRing == 0 ? size : std::min(view.smallestRing, size);
            const int bond = BondBetween(atom, next);
            if (bond >= 0) {
                m_bonds[static_cast<std::size_t>(bond)].inRing = true;
            }
        }
    }
}

void MoleculeView::CountPerAtom() {
    for (std::size_t i = 0; i < m_atoms.size(); ++i) {
        ViewAtom& atom = m_atoms[i];
        atom.degree = static_cast<int>(m_neighbours[i].size());
        atom.totalHydrogens = atom.implicitHydrogens;
        for (const ViewNeighbour& neighbour : m_neighbours[i]) {
            const ViewBond& bond = m_bonds[static_cast<std::size_t>(neighbour.bond)];
            // Reads the inRing marks, so ReadRings must have run before.
            atom.ringBonds += bond.inRing ? 1 : 0;
            atom.totalHydrogens += AtomAt(neighbour.atom).atomicNumber == 1 ? 1 : 0;
        }
    }
}

}  // namespace molstruct
