/*
 * Builds small carbon tables and compares two tables field by field, so that a test can write a
 * table, read it back and see which atom or bond changed.
 */
#pragma once
// The molecule tables and their comparison that the writer tests share.
#include <gtest/gtest.h>

#include "molstruct/model/molecule_table.h"

namespace molstruct::io {

inline TableAtom Carbon(double x = 0.0) {
    TableAtom atom;
    atom.symbol = "C";
    atom.x = x;
    return atom;
}

// A chain of n carbons.
inline MoleculeTable Chain(int n) {
    // Atoms lie 1.5 apart on the x axis and bonds count atoms from 0: Chain(3) has x = 0, 1.5 and
    // 3 and the single bonds 0-1 and 1-2. For n of 0 only the name is set.
    MoleculeTable table;
    table.name = "chain";
    for (int i = 0; i < n; ++i) {
        table.atoms.push_back(Carbon(1.5 * i));
        if (i > 0) {
            table.bonds.push_back({i - 1, i, 1});
        }
    }
    return table;
}

// The same name, atoms (coordinates to the writer's four decimals) and bonds.
inline void ExpectSameTable(const MoleculeTable& actual, const MoleculeTable& expected) {
    EXPECT_EQ(actual.name, expected.name);
    // A different count ends the comparison before the loop indexes both lists; the calling test
    // itself carries on.
    ASSERT_EQ(actual.atoms.size(), expected.atoms.size());
    for (std::size_t i = 0; i < expected.atoms.size(); ++i) {
        const TableAtom& a = actual.atoms[i];
        const TableAtom& e = expected.atoms[i];
        EXPECT_EQ(a.symbol, e.symbol) << "atom " << i;
        // Half a unit of the fourth decimal, the most that rounding can shift a value: 1.23456
        // written as 1.2346 is off by 0.00004.
        EXPECT_NEAR(a.x, e.x, 5e-5) << "atom " << i;
        EXPECT_NEAR(a.y, e.y, 5e-5) << "atom " << i;
        EXPECT_NEAR(a.z, e.z, 5e-5) << "atom " << i;
        EXPECT_EQ(a.charge, e.charge) << "atom " << i;
        EXPECT_EQ(a.massNumber, e.massNumber) << "atom " << i;
        EXPECT_EQ(a.radical, e.radical) << "atom " << i;
        EXPECT_EQ(a.valence, e.valence) << "atom " << i;
    }
    ASSERT_EQ(actual.bonds.size(), expected.bonds.size());
    for (std::size_t i = 0; i < expected.bonds.size(); ++i) {
        // The direction of a bond counts: 0-1 and 1-0 are different here, as a wedge or hash
        // starts at atom1.
        EXPECT_EQ(actual.bonds[i].atom1, expected.bonds[i].atom1) << "bond " << i;
        EXPECT_EQ(actual.bonds[i].atom2, expected.bonds[i].atom2) << "bond " << i;
        EXPECT_EQ(actual.bonds[i].type, expected.bonds[i].type) << "bond " << i;
        EXPECT_EQ(actual.bonds[i].stereo, expected.bonds[i].stereo) << "bond " << i;
    }
}

}  // namespace molstruct::io
