#include "molstruct/model/molecule.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "support/molfile_builder.h"
#include "support/private_access.h"
#include "support/recording_sink.h"

namespace molstruct {
namespace {

using M = MoleculeInspector;
using testing::AtomSpec;
using testing::BondSpec;
using testing::Molfile;

// Methanol with a charged oxygen and a second, charge-free atom.
CString ThreeAtoms() {
    return CString(Molfile({{0, 0, L"C"}, {1, 0, L"O", 5}, {1, 1, L"N"}}, {{1, 2, 1}, {2, 3, 2}}));
}

void AddMethodsAndGroup(CMolecule& m) {
    M::MethodNames(m)[10] = CString(L"First");
    M::MethodNames(m)[20] = CString(L"Second");
    CAtomGroup group;
    group.m_name = CString(L"hydroxyl");
    group.m_color = 0x00FF00;
    group.m_atomIndices.Add(1);
    M::MethodGroups(m)[10][1] = group;
}

void SelectAll(CMolecule& m) {
    for (int i = 0; i < m.GetNumAtoms(); ++i) {
        m.GetAtomAt(i).SetSelected(true);
    }
    M::NumSelectedAtoms(m) = m.GetNumAtoms();
}

TEST(MoleculeTest, NewMoleculeIsEmpty) {
    CMolecule m;
    EXPECT_EQ(m.GetNumAtoms(), 0);
    EXPECT_EQ(m.GetNumBonds(), 0);
    EXPECT_EQ(m.GetMapMode(), 3);
    EXPECT_EQ(m.GetCurrentMethod(), -1);
    EXPECT_EQ(m.GetNumSelectedAtoms(), 0);
    EXPECT_FALSE(m.IsShowingAllGroups());
    EXPECT_EQ(m.GetMolfileString(), CString());
    EXPECT_EQ(M::DrawRect(m), CRect(0, 0, 0, 0));
    EXPECT_EQ(M::Scale(m), 0.0);
    const LOGFONTW& font = M::LogFont(m);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"Arial");
    EXPECT_EQ(font.lfHeight, 0);
    EXPECT_EQ(font.lfWidth, 0);
    EXPECT_EQ(font.lfWeight, 0);
}

TEST(MoleculeTest, AccessorsStoreWhatTheyAreGiven) {
    CMolecule m;
    m.SetCurrentMethod(7);
    EXPECT_EQ(m.GetCurrentMethod(), 7);
    m.SetMapMode(1);
    EXPECT_EQ(m.GetMapMode(), 1);
    m.SetShowAllGroups(true);
    EXPECT_TRUE(m.IsShowingAllGroups());
}

TEST(MoleculeTest, CopyConstructionTakesModelGroupsAndLayoutButNoText) {
    CMolecule source;
    source.ParseLines(ThreeAtoms());
    AddMethodsAndGroup(source);
    SelectAll(source);
    source.SetCurrentMethod(20);
    source.SetShowAllGroups(true);
    source.GetAtomAt(2).SetUserNumber(9);
    M::SetBoundingRatio(source, CRect(0, 0, 3000, -2000));

    const CMolecule copyConst(source);
    CMolecule& copy = const_cast<CMolecule&>(copyConst);
    ASSERT_EQ(copy.GetNumAtoms(), 3);
    ASSERT_EQ(copy.GetNumBonds(), 2);
    EXPECT_EQ(copy.GetAtomAt(1).GetId(), CString(L"O"));
    EXPECT_EQ(AtomInspector::Charge(copy.GetAtomAt(1)), -1);
    EXPECT_EQ(AtomInspector::Valence(copy.GetAtomAt(2)), 3);
    EXPECT_TRUE(copy.GetAtomAt(0).IsSelected());
    EXPECT_EQ(copy.GetAtomAt(2).GetUserNumber(), 9);
    EXPECT_EQ(copy.GetBondAt(1).GetOrder(), 2);
    EXPECT_EQ(copy.GetNumSelectedAtoms(), 3);
    EXPECT_EQ(copy.GetCurrentMethod(), 20);
    EXPECT_EQ(M::MethodNames(copy).GetCount(), 2);
    EXPECT_EQ(M::MethodGroups(copy)[10][1].m_name, CString(L"hydroxyl"));
    EXPECT_EQ(M::MethodGroups(copy)[10][1].m_atomIndices[0], 1);
    EXPECT_EQ(M::Scale(copy), M::Scale(source));
    EXPECT_EQ(M::DrawRect(copy), CRect(0, 0, 3000, -2000));
    EXPECT_EQ(M::MinSpacing(copy), M::MinSpacing(source));
    EXPECT_EQ(M::GetAtomCoords(copy, 2), M::GetAtomCoords(source, 2));
    // Not taken: the texts, the show-all flag and the scaled spacings.
    EXPECT_EQ(copy.GetMolfileString(), CString());
    EXPECT_FALSE(copy.IsShowingAllGroups());
    EXPECT_EQ(M::ScaledMinSpacing(copy), 0.0);
    EXPECT_EQ(M::File(copy).GetSubString(1, 1, 4), CString());
    // The copy is independent of its source.
    source.GetAtomAt(0).SetUserNumber(77);
    EXPECT_EQ(copy.GetAtomAt(0).GetUserNumber(), 1);
}

TEST(MoleculeTest, AssignmentLeavesTextAndShowAllOfTheTarget) {
    CMolecule source;
    source.ParseLines(ThreeAtoms());
    CMolecule target;
    const CString targetText(Molfile({{0, 0, L"S"}}, {}));
    target.ParseLines(targetText);
    target.SetShowAllGroups(true);
    M::SetBoundingRatio(target, CRect(0, 0, 100, -100));
    const double scaled = M::ScaledMinSpacing(target);

    target = source;
    EXPECT_EQ(target.GetNumAtoms(), 3);
    EXPECT_EQ(target.GetAtomAt(0).GetId(), CString(L"C"));
    EXPECT_TRUE(target.IsShowingAllGroups());
    EXPECT_EQ(target.GetMolfileString(), targetText);
    EXPECT_EQ(M::ScaledMinSpacing(target), scaled);
}

TEST(MoleculeTest, SelfAssignmentKeepsEverything) {
    CMolecule m;
    m.ParseLines(ThreeAtoms());
    AddMethodsAndGroup(m);
    CMolecule& alias = m;
    m = alias;
    EXPECT_EQ(m.GetNumAtoms(), 3);
    EXPECT_EQ(m.GetNumBonds(), 2);
    EXPECT_EQ(M::MethodNames(m).GetCount(), 2);
    EXPECT_EQ(M::MethodGroups(m)[10][1].m_name, CString(L"hydroxyl"));
}

TEST(MoleculeTest, OutOfRangeAtomIsADetachedDefault) {
    testing::RecordingSink sink;
    CMolecule m;
    m.ParseLines(ThreeAtoms());
    EXPECT_EQ(m.GetAtomAt(3).GetId(), CString());
    EXPECT_EQ(m.GetBondAt(-1).GetAtom1(), -1);
    EXPECT_EQ(m.GetNumAtoms(), 3);
    EXPECT_EQ(sink.Texts(), std::vector<std::wstring>(2, testing::kOutOfBounds));
}

TEST(MoleculeTest, FontSizesFollowTheScaledSpacing) {
    CMolecule m;
    M::ScaledMinSpacing(m) = 1333.3333333333333;
    EXPECT_NEAR(M::BigFontHeight(m), -380.952, 1e-3);
    EXPECT_NEAR(M::BigFontWidth(m), 173.160, 1e-3);
    EXPECT_NEAR(M::SmallFontHeight(m), -253.968, 1e-3);
    EXPECT_NEAR(M::SmallFontWidth(m), 115.440, 1e-3);
    M::Init(m);
    EXPECT_EQ(M::LogFont(m).lfHeight, -380);
    EXPECT_EQ(M::LogFont(m).lfWidth, 173);
    EXPECT_EQ(std::wstring(M::LogFont(m).lfFaceName), L"Arial");
}

}  // namespace
}  // namespace molstruct
