#include <gtest/gtest.h>

#include "molstruct/model/molecule.h"
#include "support/molecule_fixtures.h"

namespace molstruct::testing {
namespace {

struct BondTable {
    Array<long> atom1Numbers;
    Array<long> atom2Numbers;
    Array<CString> atom1Symbols;
    Array<CString> atom2Symbols;
    Array<wchar_t> bondTypes;

    bool Fill(CMolecule& molecule) {
        return molecule.GetBondInfo(atom1Numbers, atom2Numbers, atom1Symbols, atom2Symbols,
                                    bondTypes);
    }
    void AddOldRow() {
        atom1Numbers.Add(77);
        atom2Numbers.Add(78);
        atom1Symbols.Add(CString(L"Xx"));
        atom2Symbols.Add(CString(L"Yy"));
        bondTypes.Add(L'9');
    }
};

void ParseWithOrders(CMolecule& molecule, const std::vector<AtomSpec>& atoms,
                     const std::vector<BondSpec>& bonds) {
    molecule.ParseLines(CString(Molfile(atoms, bonds)));
}

TEST(BondInfo, NoBondsLeavesTheArraysAsTheyWere) {
    CMolecule molecule;
    ParseGraph(molecule, 2, {});
    BondTable table;
    table.AddOldRow();
    EXPECT_FALSE(table.Fill(molecule));
    ASSERT_EQ(table.atom1Numbers.GetSize(), 1);
    EXPECT_EQ(table.atom1Numbers[0], 77);
    EXPECT_EQ(table.bondTypes[0], L'9');
}

TEST(BondInfo, ReplacesOldRowsWithOneRowPerBond) {
    CMolecule molecule;
    ParseWithOrders(molecule, {{0, 0, L"C"}, {1, 0, L"O"}, {2, 0, L"N"}},
                    {{1, 2, 1}, {2, 3, 4}, {3, 1, 2}});
    BondTable table;
    table.AddOldRow();
    table.AddOldRow();
    ASSERT_TRUE(table.Fill(molecule));
    ASSERT_EQ(table.atom1Numbers.GetSize(), 3);
    ASSERT_EQ(table.atom2Symbols.GetSize(), 3);
    ASSERT_EQ(table.bondTypes.GetSize(), 3);
    EXPECT_EQ(table.atom1Numbers[0], 1);
    EXPECT_EQ(table.atom2Numbers[0], 2);
    EXPECT_EQ(table.atom1Symbols[0], CString(L"C"));
    EXPECT_EQ(table.atom2Symbols[0], CString(L"O"));
    EXPECT_EQ(table.bondTypes[0], wchar_t{1});
    EXPECT_EQ(table.bondTypes[1], wchar_t{4});  // aromatic: the code 4, not the digit
    EXPECT_EQ(table.atom1Numbers[2], 3);
    EXPECT_EQ(table.atom2Symbols[2], CString(L"C"));
    EXPECT_EQ(table.bondTypes[2], wchar_t{2});
}

TEST(BondInfo, ReportsUserNumbersAfterRenumbering) {
    CMolecule ethane;
    ParseGraph(ethane, 2, {{1, 2}});
    ethane.GetAtomAt(0).SetUserNumber(2);
    ethane.GetAtomAt(1).SetUserNumber(1);
    BondTable table;
    ASSERT_TRUE(table.Fill(ethane));
    EXPECT_EQ(table.atom1Numbers[0], 2);
    EXPECT_EQ(table.atom2Numbers[0], 1);
}

// A bond end that names no atom of the list has no number and no symbol.
TEST(BondInfo, BondToAMissingAtomHasAnEmptyEnd) {
    CMolecule molecule;
    ParseGraph(molecule, 2, {{1, 9}, {0, 2}});
    BondTable table;
    ASSERT_TRUE(table.Fill(molecule));
    ASSERT_EQ(table.atom1Numbers.GetSize(), 2);
    EXPECT_EQ(table.atom1Numbers[0], 1);
    EXPECT_EQ(table.atom2Numbers[0], 0);
    EXPECT_TRUE(table.atom2Symbols[0].IsEmpty());
    EXPECT_EQ(table.atom1Numbers[1], 0);
    EXPECT_TRUE(table.atom1Symbols[1].IsEmpty());
    EXPECT_EQ(table.atom2Numbers[1], 2);
}

}  // namespace
}  // namespace molstruct::testing
