#pragma once

// Molecules for the chemistry and group tests, built through the molfile parser.

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/codepage.h"
#include "support/molfile_builder.h"
#include "support/sd_records.h"

namespace molstruct::testing {

// Bonds as pairs of 1-based molfile atom numbers, in bond order.
using BondPairs = std::vector<std::pair<int, int>>;

struct Graph {
    const char* name;
    int atomCount;
    BondPairs bonds;
};

// Parses a molecule of carbon atoms (or the given symbols) on a row with the given bonds.
inline void ParseGraph(CMolecule& molecule, int atomCount, const BondPairs& bonds,
                       const std::vector<const wchar_t*>& symbols = {}) {
    std::vector<AtomSpec> atoms;
    for (int i = 0; i < atomCount; ++i) {
        AtomSpec atom;
        atom.x = i;
        if (static_cast<std::size_t>(i) < symbols.size()) {
            atom.symbol = symbols[static_cast<std::size_t>(i)];
        }
        atoms.push_back(atom);
    }
    std::vector<BondSpec> bondSpecs;
    for (const auto& [a1, a2] : bonds) {
        bondSpecs.push_back({a1, a2, 1});
    }
    molecule.ParseLines(CString(Molfile(atoms, bondSpecs)));
}

// The bonds of a parsed molecule as 0-based pairs, as the ring searches take them.
inline std::vector<std::pair<int, int>> ZeroBasedBonds(CMolecule& molecule) {
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i < molecule.GetNumBonds(); ++i) {
        const Bond& bond = molecule.GetBondAt(i);
        pairs.emplace_back(bond.GetAtom1() - 1, bond.GetAtom2() - 1);
    }
    return pairs;
}

inline std::vector<std::pair<int, int>> ZeroBased(const BondPairs& bonds) {
    std::vector<std::pair<int, int>> pairs;
    for (const auto& [a1, a2] : bonds) {
        pairs.emplace_back(a1 - 1, a2 - 1);
    }
    return pairs;
}

// The rings of GetRings as plain lists, key 0 first; fails when the keys are not 0 to n - 1.
inline std::vector<std::vector<int>> RingLists(Hash<int, Array<int>>& rings) {
    std::vector<std::vector<int>> lists;
    for (int n = 0; n < rings.GetCount(); ++n) {
        if (rings.GetKeyAt(n) != n) {
            return {{-1}};
        }
        const Array<int>& ring = rings.GetValueAt(n);
        lists.emplace_back(ring.begin(), ring.end());
    }
    return lists;
}

inline std::vector<std::vector<int>> RingsOf(CMolecule& molecule) {
    Hash<int, Array<int>> rings;
    molecule.GetRings(rings);
    return RingLists(rings);
}

inline BondPairs BisBenzothiazoleBonds() {
    return {{1, 2},   {2, 3},   {3, 11},  {3, 4},   {4, 5},   {5, 10},  {5, 6},   {6, 7},
            {7, 8},   {8, 9},   {9, 10},  {10, 11}, {1, 12},  {12, 20}, {12, 13}, {13, 14},
            {14, 19}, {14, 15}, {15, 16}, {16, 17}, {17, 18}, {18, 19}, {19, 20}};
}

inline std::vector<const wchar_t*> BisBenzothiazoleSymbols() {
    std::vector<const wchar_t*> symbols(20, L"C");
    symbols[0] = symbols[1] = symbols[10] = symbols[19] = L"S";
    symbols[3] = symbols[12] = L"N";
    return symbols;
}

// A ladder of fused four-membered rings: rungs i to i + n + 1, rails along both sides.
inline BondPairs LadderBonds(int rings) {
    BondPairs ladder;
    const int rungs = rings + 1;
    for (int i = 1; i <= rungs; ++i) {
        ladder.emplace_back(i, i + rungs);
        if (i < rungs) {
            ladder.emplace_back(i, i + 1);
            ladder.emplace_back(i + rungs, i + rungs + 1);
        }
    }
    return ladder;
}

// Fused ring systems. The written search ends on naphthalene, pyrene and the ladder; on the
// steroid skeleton, coronene and cubane it would walk forever.
inline std::vector<Graph> FusedSystems() {
    return {
        {"naphthalene",
         10,
         {{1, 2},
          {2, 3},
          {3, 4},
          {4, 5},
          {5, 6},
          {6, 1},
          {5, 7},
          {7, 8},
          {8, 9},
          {9, 10},
          {10, 6}}},
        {"pyrene",
         16,
         {{1, 2},
          {2, 3},
          {3, 4},
          {4, 5},
          {5, 6},
          {6, 7},
          {7, 8},
          {8, 9},
          {9, 10},
          {10, 11},
          {11, 12},
          {12, 13},
          {13, 14},
          {14, 1},
          {13, 15},
          {15, 3},
          {15, 16},
          {16, 6},
          {16, 10}}},
        {"steroid", 17, {{1, 2},   {2, 3},   {3, 4},   {4, 5},   {5, 6},   {6, 1},   {5, 7},
                         {7, 8},   {8, 9},   {9, 10},  {10, 4},  {10, 11}, {11, 12}, {12, 13},
                         {13, 14}, {14, 15}, {15, 16}, {16, 17}, {17, 9},  {17, 13}}},
        {"coronene", 24, {{1, 2},   {2, 3},   {3, 4},   {4, 5},   {5, 6},   {6, 7},
                          {7, 8},   {8, 9},   {9, 10},  {10, 11}, {11, 12}, {12, 13},
                          {13, 14}, {14, 15}, {15, 16}, {16, 17}, {17, 18}, {18, 1},
                          {18, 19}, {19, 20}, {20, 3},  {20, 21}, {21, 6},  {21, 22},
                          {22, 9},  {22, 23}, {23, 12}, {23, 24}, {24, 15}, {24, 19}}},
        {"cubane",
         8,
         {{1, 2},
          {2, 3},
          {3, 4},
          {4, 1},
          {5, 6},
          {6, 7},
          {7, 8},
          {8, 5},
          {1, 5},
          {2, 6},
          {3, 7},
          {4, 8}}},
        {"ladder of six four-membered rings", 14, LadderBonds(6)},
    };
}

}  // namespace molstruct::testing
