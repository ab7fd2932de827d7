#include <gtest/gtest.h>

#include <vector>

#include "groups/drawn_molecule.h"
#include "molstruct/model/molecule.h"

namespace molstruct::testing {
namespace {

// Five atoms on a row, one unit apart, fitted into (0, 0, 5000, -1000).
void ParseRow(CMolecule& molecule) {
    ParseAndLayOut(molecule, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, {{1, 2}},
                   CRect(0, 0, 5000, -1000));
}

std::vector<int> UserNumbers(CMolecule& molecule) {
    std::vector<int> numbers;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        numbers.push_back(molecule.GetAtomAt(i).GetUserNumber());
    }
    return numbers;
}

int MolToUser(CMolecule& molecule, int number) {
    molecule.MolToUser(number);
    return number;
}

int UserToMol(CMolecule& molecule, int number) {
    molecule.UserToMol(number);
    return number;
}

TEST(Numbering, FreshMoleculeConvertsAsTheIdentity) {
    CMolecule molecule;
    ParseRow(molecule);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(MolToUser(molecule, n), n);
        EXPECT_EQ(UserToMol(molecule, n), n);
    }
    for (const int outside : {0, 6, -3}) {
        EXPECT_EQ(MolToUser(molecule, outside), outside);
    }
    EXPECT_EQ(UserToMol(molecule, 9), 9);
}

TEST(Numbering, ClickingAnAtomSwapsItsNumberWithTheAtomThatHadIt) {
    CMolecule molecule;
    ParseRow(molecule);
    const CPoint atom3 = MoleculeInspector::GetAtomCoords(molecule, 2);
    const CPoint nearAtom3(atom3.x + 10, atom3.y + 40);
    molecule.SetAtomNumber(nearAtom3, 1);
    EXPECT_EQ(UserNumbers(molecule), (std::vector<int>{3, 2, 1, 4, 5}));
    EXPECT_EQ(UserToMol(molecule, 1), 3);
    EXPECT_EQ(MolToUser(molecule, 1), 3);

    molecule.SetAtomNumber(nearAtom3, 1);  // the number it already has
    EXPECT_EQ(UserNumbers(molecule), (std::vector<int>{3, 2, 1, 4, 5}));

    // However far away the click, the nearest atom is numbered.
    molecule.SetAtomNumber(CPoint(1000000, 1000000), 2);
    EXPECT_EQ(UserNumbers(molecule), (std::vector<int>{3, 5, 1, 4, 2}));
}

TEST(Numbering, NumbersOutsideOneToTheAtomCountChangeNothing) {
    CMolecule molecule;
    ParseRow(molecule);
    const CPoint atom1 = MoleculeInspector::GetAtomCoords(molecule, 0);
    molecule.SetAtomNumber(atom1, 0);
    molecule.SetAtomNumber(atom1, 6);
    EXPECT_EQ(UserNumbers(molecule), (std::vector<int>{1, 2, 3, 4, 5}));

    CMolecule empty;
    empty.SetAtomNumber(CPoint(0, 0), 1);
    EXPECT_EQ(empty.GetNumAtoms(), 0);
}

TEST(Numbering, TiesGoToTheLowerIndex) {
    CMolecule molecule;
    ParseRow(molecule);
    const CPoint a = MoleculeInspector::GetAtomCoords(molecule, 1);
    const CPoint b = MoleculeInspector::GetAtomCoords(molecule, 2);
    ASSERT_EQ((a.x + b.x) % 2, 0);
    molecule.SetAtomNumber(CPoint((a.x + b.x) / 2, a.y), 5);
    EXPECT_EQ(UserNumbers(molecule), (std::vector<int>{1, 5, 3, 4, 2}));

    molecule.GetAtomAt(3).SetUserNumber(5);  // two atoms now carry 5
    EXPECT_EQ(UserToMol(molecule, 5), 2);
}

}  // namespace
}  // namespace molstruct::testing
