#pragma once

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "molstruct/model/molecule_table.h"

namespace molstruct::testing {

// The neighbours of an atom in the order its chirality refers to: the hydrogen (-1) first,
// then the bonded atoms by ascending index.
inline std::vector<int> ChiralityOrder(const MoleculeTable& table, int atom) {
    std::vector<int> order;
    if (table.atoms[atom].hydrogens == 1) {
        order.push_back(-1);
    }
    for (const TableBond& bond : table.bonds) {
        if (bond.atom1 == atom || bond.atom2 == atom) {
            order.push_back(bond.atom1 == atom ? bond.atom2 : bond.atom1);
        }
    }
    std::sort(order.begin(), order.end());
    return order;
}

inline bool OddPermutation(const std::vector<int>& order) {
    int inversions = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            inversions += order[i] > order[j] ? 1 : 0;
        }
    }
    return inversions % 2 == 1;
}

// The same molecule with its atoms and bonds in a random order and bonds turned at random; the
// chirality of each atom is restated for its new neighbour order.
inline MoleculeTable PermutedTable(const MoleculeTable& table, unsigned seed) {
    std::mt19937 random(seed);
    const int n = static_cast<int>(table.atoms.size());
    std::vector<int> newIndex(n);
    std::iota(newIndex.begin(), newIndex.end(), 0);
    std::shuffle(newIndex.begin(), newIndex.end(), random);
    const auto moved = [&](int atom) { return atom < 0 ? atom : newIndex[atom]; };

    MoleculeTable permuted = table;
    for (int atom = 0; atom < n; ++atom) {
        TableAtom& target = permuted.atoms[newIndex[atom]];
        target = table.atoms[atom];
        std::vector<int> order = ChiralityOrder(table, atom);
        std::transform(order.begin(), order.end(), order.begin(), moved);
        if (target.chirality != Chirality::kNone && OddPermutation(order)) {
            target.chirality = target.chirality == Chirality::kClockwise ? Chirality::kAnticlockwise
                                                                         : Chirality::kClockwise;
        }
    }
    for (TableBond& bond : permuted.bonds) {
        bond.atom1 = moved(bond.atom1);
        bond.atom2 = moved(bond.atom2);
        bond.reference1 = moved(bond.reference1);
        bond.reference2 = moved(bond.reference2);
        if (random() % 2 == 0) {
            std::swap(bond.atom1, bond.atom2);
            std::swap(bond.reference1, bond.reference2);
        }
    }
    std::shuffle(permuted.bonds.begin(), permuted.bonds.end(), random);
    return permuted;
}

}  // namespace molstruct::testing
