/*
 * Finds the hydrogens to hide in two passes: one over the bonds notes the single bond of each
 * atom, one over the atoms tests the atom, that bond and its far end.
 */
#include "molstruct/render/hidden_hydrogens.h"

#include <cstddef>

namespace molstruct {
namespace {

bool IsPlainHydrogen(const TableAtom& atom) {
    return atom.symbol == "H" && atom.massNumber == 0 && atom.charge == 0 && atom.radical == 0 &&
           atom.atomClass == 0;
}

// The one bond of each atom: its position among the table's bonds, or kNone / kMany.
constexpr int kNone = -1;
constexpr int kMany = -2;

// Bond ends are counted, not distinct neighbours: an atom in bonds 0 and 3 goes from -1 to 0 to -2
// and stays there, and a bond listed twice also gives kMany.
std::vector<int> OnlyBonds(const MoleculeTable& table) {
    std::vector<int> only(table.atoms.size(), kNone);
    const auto note = [&](int atom, int bond) {
        if (atom < 0 || static_cast<std::size_t>(atom) >= only.size()) {
            return;
        }
        int& slot = only[static_cast<std::size_t>(atom)];
        slot = slot == kNone ? bond : kMany;
    };
    for (std::size_t b = 0; b < table.bonds.size(); ++b) {
        note(table.bonds[b].atom1, static_cast<int>(b));
        note(table.bonds[b].atom2, static_cast<int>(b));
    }
    return only;
}

}  // namespace

std::vector<int> UninformativeHydrogens(const MoleculeTable& table) {
    const std::vector<int> only = OnlyBonds(table);
    const int numAtoms = static_cast<int>(table.atoms.size());
    std::vector<int> hidden;
    for (int atom = 0; atom < numAtoms; ++atom) {
        const int b = only[static_cast<std::size_t>(atom)];
        // Both markers are negative, so this test must come before b is used as an index.
        if (b < 0 || !IsPlainHydrogen(table.atoms[static_cast<std::size_t>(atom)])) {
            continue;
        }
        const TableBond& bond = table.bonds[static_cast<std::size_t>(b)];
        const int other = bond.atom1 == atom ? bond.atom2 : bond.atom1;
        // FindTerminalHydrogens indexes by this neighbour without a check of its own, so it relies
        // on the range test here.
        const bool heavyNeighbour = other >= 0 && other < numAtoms && other != atom &&
                                    table.atoms[static_cast<std::size_t>(other)].symbol != "H";
        if (heavyNeighbour && bond.type == 1 && bond.stereo == StereoMark::kNone) {
            hidden.push_back(atom);
        }
    }
    return hidden;
}

}  // namespace molstruct
