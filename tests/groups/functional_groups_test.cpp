#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "groups/drawn_molecule.h"
#include "molstruct/model/molecule.h"
#include "support/recording_sink.h"

namespace molstruct::testing {
namespace {

constexpr COLORREF kRowColors[10] = {0x008000FF, 0x00FF0000, 0x0000FF00, 0x000080FF, 0x00FF00FF,
                                     0x00FF8000, 0x0080FF00, 0x00808000, 0x00008080, 0x0000FF80};
constexpr long kMethod = 7;

std::vector<std::wstring> Texts(const Array<CString>& names) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < names.GetSize(); ++i) {
        texts.emplace_back(names[i].GetString());
    }
    return texts;
}

std::vector<int> Values(const Array<int>& array) {
    return {array.begin(), array.end()};
}

Hash<int, CAtomGroup>& GroupsOf(CMolecule& molecule, long method) {
    return MoleculeInspector::MethodGroups(molecule)[method];
}

std::vector<int> GroupKeys(CMolecule& molecule, long method) {
    Hash<int, CAtomGroup>& groups = GroupsOf(molecule, method);
    std::vector<int> keys;
    for (int p = 0; p < groups.GetCount(); ++p) {
        keys.push_back(groups.GetKeyAt(p));
    }
    return keys;
}

// A chain of six atoms, 1-2-3-4-5-6, drawn into (0, 0, 6000, -1000), with method 7 current.
void ParseChain(CMolecule& molecule) {
    ParseAndLayOut(molecule, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}},
                   {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}}, CRect(0, 0, 6000, -1000));
    molecule.SetCurrentMethod(kMethod);
}

void CreateGroupOf(CMolecule& molecule, const std::vector<int>& atoms, const wchar_t* name) {
    molecule.ClearAllAtomSelections();
    molecule.SetAtomSelection(IndexArray(atoms), true);
    molecule.SetFunctionalGroup(CString(name));
    molecule.ClearAllAtomSelections();
}

TEST(Methods, AreListedInAscendingIdOrderAndRenamedInPlace) {
    CMolecule molecule;
    molecule.AddNewMethod(20, CString(L"second"));
    molecule.AddNewMethod(3, CString(L"first"));
    molecule.AddNewMethod(20, CString(L"renamed"));
    ASSERT_EQ(molecule.GetNumMethods(), 2);
    EXPECT_EQ(molecule.GetMethodIdAt(0), 3);
    EXPECT_EQ(molecule.GetMethodIdAt(1), 20);
    EXPECT_EQ(molecule.GetMethodNameAt(0), CString(L"first"));
    EXPECT_EQ(molecule.GetMethodNameAt(1), CString(L"renamed"));
    EXPECT_EQ(molecule.GetCurrentMethod(), -1);
}

// A position outside the method list tells the user and names no method.
TEST(Methods, PositionOutsideTheListGivesNoMethod) {
    CMolecule molecule;
    molecule.AddNewMethod(3, CString(L"first"));
    RecordingSink sink;
    EXPECT_EQ(molecule.GetMethodIdAt(1), -1);
    EXPECT_TRUE(molecule.GetMethodNameAt(-1).IsEmpty());
    EXPECT_EQ(sink.Texts(), (std::vector<std::wstring>{kOutOfBounds, kOutOfBounds}));
}

TEST(FunctionalGroups, NewGroupsTakeTheNextIndexAndItsColour) {
    CMolecule molecule;
    ParseChain(molecule);
    for (int i = 0; i < 11; ++i) {
        CreateGroupOf(molecule, {i % 6}, L"g");
    }
    Hash<int, CAtomGroup>& groups = GroupsOf(molecule, kMethod);
    ASSERT_EQ(groups.GetCount(), 11);
    for (int p = 0; p < 11; ++p) {
        EXPECT_EQ(groups.GetKeyAt(p), p);
        EXPECT_EQ(groups.GetValueAt(p).m_color, kRowColors[p % 10]) << p;
    }
}

TEST(FunctionalGroups, GroupHoldsTheSelectedAtomsInAscendingOrder) {
    CMolecule molecule;
    ParseChain(molecule);
    molecule.SetAtomSelection(IndexArray({3, 1, 2}), true);
    molecule.SetFunctionalGroup(CString(L"amide"));
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 3);  // the selection stays
    Array<int> atoms;
    atoms.Add(99);
    molecule.GetAtomsForFuncGroup(kMethod, 0, atoms);
    EXPECT_EQ(Values(atoms), (std::vector<int>{1, 2, 3}));
    Array<CString> names;
    names.Add(CString(L"old"));
    molecule.GetFuncGroupsForMethod(kMethod, names);
    EXPECT_EQ(Texts(names), (std::vector<std::wstring>{L"old", L"amide"}));
}

TEST(FunctionalGroups, UnconnectedSelectionIsRefusedWithTheMessage) {
    CMolecule molecule;
    ParseChain(molecule);
    molecule.SetAtomSelection(IndexArray({0, 2}), true);
    RecordingSink sink;
    molecule.SetFunctionalGroup(CString(L"x"));
    Array<CString> names;
    molecule.GetFunctionalGroups(names);
    EXPECT_EQ(sink.Texts(), (std::vector<std::wstring>{L"You have chosen unconnected atoms",
                                                       L"You have chosen unconnected atoms"}));
    EXPECT_EQ(sink.Types(), (std::vector<UINT>{MB_OK, MB_OK}));
    EXPECT_EQ(names.GetSize(), 0);
    EXPECT_EQ(GroupsOf(molecule, kMethod).GetCount(), 0);
}

TEST(FunctionalGroups, BaseHookOffersPlaceholders) {
    CMolecule molecule;
    ParseChain(molecule);
    const std::vector<std::wstring> placeholders = {L"you", L"need to", L"implement", L"this",
                                                    L"function,"};
    Array<CString> names;
    molecule.GetFunctionalGroups(names);
    EXPECT_EQ(Texts(names), placeholders);

    molecule.SetShowAllGroups(true);
    Array<CString> all;
    molecule.GetFunctionalGroups(all);
    std::vector<std::wstring> withShowAll = placeholders;
    withShowAll.emplace_back(L"show all");
    EXPECT_EQ(Texts(all), withShowAll);
}

class HookRecordingMolecule : public CMolecule {
  public:
    int m_method = 0;
    bool m_showAll = false;

  protected:
    void getFunctionalGroups(int method, Array<CString>& names, bool showAll) override {
        m_method = method;
        m_showAll = showAll;
        names.Add(CString(L"hydroxyl"));
    }
};

TEST(FunctionalGroups, HostOverrideGetsTheCurrentMethodAndShowAllFlag) {
    HookRecordingMolecule molecule;
    ParseChain(molecule);
    molecule.SetShowAllGroups(true);
    Array<CString> names;
    molecule.GetFunctionalGroups(names);
    EXPECT_EQ(Texts(names), std::vector<std::wstring>{L"hydroxyl"});
    EXPECT_EQ(molecule.m_method, kMethod);
    EXPECT_TRUE(molecule.m_showAll);
}

// Method ids are 32-bit: an id beyond the range is taken modulo 2^32 at once, so the host is
// asked for the method under which the group is then filed.
TEST(FunctionalGroups, MethodIdsAre32BitThroughout) {
    HookRecordingMolecule molecule;
    ParseChain(molecule);
    molecule.SetCurrentMethod((1L << 32) + kMethod);
    EXPECT_EQ(molecule.GetCurrentMethod(), kMethod);
    Array<CString> names;
    molecule.GetFunctionalGroups(names);
    EXPECT_EQ(molecule.m_method, kMethod);
    CreateGroupOf(molecule, {0, 1}, L"hydroxyl");
    Array<CString> filed;
    molecule.GetFuncGroupsForMethod(kMethod, filed);
    EXPECT_EQ(Texts(filed), std::vector<std::wstring>{L"hydroxyl"});
    molecule.SetCurrentMethod(0xFFFFFFFFL);
    EXPECT_EQ(molecule.GetCurrentMethod(), -1);
}

TEST(FunctionalGroups, DeletingRemovesWhollySelectedGroupsAndKeepsIndicesUnused) {
    CMolecule molecule;
    ParseChain(molecule);
    CreateGroupOf(molecule, {0, 1}, L"a");
    CreateGroupOf(molecule, {2, 3}, L"b");
    CreateGroupOf(molecule, {4, 5}, L"c");

    molecule.SetAtomSelection(IndexArray({3, 4}), true);  // groups b and c only in part
    molecule.DeleteSelectedGroup();
    EXPECT_EQ(GroupKeys(molecule, kMethod), (std::vector<int>{0, 1, 2}));

    molecule.SetAtomSelection(5, true);  // all of c
    molecule.DeleteSelectedGroup();
    EXPECT_EQ(GroupKeys(molecule, kMethod), (std::vector<int>{0, 1}));
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 3);

    CreateGroupOf(molecule, {4, 5}, L"d");
    EXPECT_EQ(GroupKeys(molecule, kMethod), (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(GroupsOf(molecule, kMethod)[3].m_color, kRowColors[3]);

    molecule.SetAtomSelection(IndexArray({0, 1, 2, 3}), true);  // a and b at once
    molecule.DeleteSelectedGroup();
    EXPECT_EQ(GroupKeys(molecule, kMethod), (std::vector<int>{3}));
}

TEST(FunctionalGroups, MoleculeWithoutGroups) {
    CMolecule molecule;
    ParseChain(molecule);
    molecule.SetAtomSelection(1, true);
    EXPECT_TRUE(molecule.AreSelectedAtomsAvailable());
    molecule.DeleteSelectedGroup();
    EXPECT_EQ(GroupsOf(molecule, kMethod).GetCount(), 0);
    molecule.SelectGroupByPoint(CPoint(1500, -500));
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 0);

    Array<CString> names;
    molecule.GetFuncGroupsForMethod(42, names);
    EXPECT_EQ(names.GetSize(), 0);
    EXPECT_TRUE(MoleculeInspector::MethodGroups(molecule).Contains(42));
}

TEST(FunctionalGroups, AvailabilityLooksAtTheCurrentMethodOnly) {
    CMolecule molecule;
    ParseChain(molecule);
    CreateGroupOf(molecule, {1, 2}, L"a");
    molecule.SetAtomSelection(IndexArray({3, 4}), true);
    EXPECT_TRUE(molecule.AreSelectedAtomsAvailable());
    molecule.SetAtomSelection(2, true);
    EXPECT_FALSE(molecule.AreSelectedAtomsAvailable());
    molecule.SetCurrentMethod(kMethod + 1);
    EXPECT_TRUE(molecule.AreSelectedAtomsAvailable());
}

TEST(FunctionalGroups, PickingByPointSelectsTheFirstGroupWhoseRectangleHoldsIt) {
    CMolecule molecule;
    ParseChain(molecule);
    CreateGroupOf(molecule, {0, 1, 2, 3}, L"wide");  // spans two rows of y
    CreateGroupOf(molecule, {3, 4, 5}, L"flat");     // one row of y: never picked
    CreateGroupOf(molecule, {2, 3}, L"inner");
    const CPoint atom2 = MoleculeInspector::GetAtomCoords(molecule, 2);
    const CPoint atom3 = MoleculeInspector::GetAtomCoords(molecule, 3);
    ASSERT_LT(atom2.y, atom3.y);

    molecule.SetAtomSelection(5, true);
    molecule.SelectGroupByPoint(CPoint((atom2.x + atom3.x) / 2, (atom2.y + atom3.y) / 2));
    EXPECT_EQ(SelectedIndices(molecule), (std::vector<int>{0, 1, 2, 3}));

    molecule.SelectGroupByPoint(MoleculeInspector::GetAtomCoords(molecule, 4));
    EXPECT_TRUE(SelectedIndices(molecule).empty());
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 0);
}

// Reading groups back and creating them again reproduces names, atoms and order.
TEST(FunctionalGroups, GroupsRoundTripThroughTheExportOperations) {
    CMolecule source;
    ParseChain(source);
    CreateGroupOf(source, {0, 1}, L"a");
    CreateGroupOf(source, {2, 3}, L"b");
    CreateGroupOf(source, {4, 5}, L"c");
    source.SetAtomSelection(IndexArray({2, 3}), true);
    source.DeleteSelectedGroup();
    source.SetAtomsForFuncGroup(kMethod, CString(L"given"), IndexArray({5, 0, 3}));

    CMolecule copy;
    ParseChain(copy);
    Array<CString> names;
    source.GetFuncGroupsForMethod(kMethod, names);
    for (int p = 0; p < names.GetSize(); ++p) {
        Array<int> atoms;
        source.GetAtomsForFuncGroup(kMethod, p, atoms);
        copy.SetAtomsForFuncGroup(kMethod, names[p], atoms);
    }
    Array<CString> copiedNames;
    copy.GetFuncGroupsForMethod(kMethod, copiedNames);
    EXPECT_EQ(Texts(copiedNames), (std::vector<std::wstring>{L"a", L"c", L"given"}));
    EXPECT_EQ(GroupKeys(copy, kMethod), (std::vector<int>{0, 1, 2}));
    Array<int> atoms;
    copy.GetAtomsForFuncGroup(kMethod, 2, atoms);
    EXPECT_EQ(Values(atoms), (std::vector<int>{5, 0, 3}));
    EXPECT_EQ(GroupsOf(copy, kMethod)[2].m_color, kRowColors[2]);
}

TEST(FunctionalGroups, GroupPositionOutsideTheTableEmptiesTheOutput) {
    CMolecule molecule;
    ParseChain(molecule);
    CreateGroupOf(molecule, {0, 1}, L"a");
    RecordingSink sink;
    Array<int> atoms;
    atoms.Add(4);
    molecule.GetAtomsForFuncGroup(kMethod, 1, atoms);
    EXPECT_EQ(atoms.GetSize(), 0);
    EXPECT_EQ(sink.Texts(), std::vector<std::wstring>{kOutOfBounds});
}

// Groups survive a parse of a smaller molecule; their indices past the atom list name no atom,
// which is neither selected nor has a position.
TEST(FunctionalGroups, StaleAtomIndicesNameNoAtom) {
    CMolecule molecule;
    ParseChain(molecule);
    CreateGroupOf(molecule, {3, 4, 5}, L"gone");
    molecule.SetAtomsForFuncGroup(kMethod, CString(L"partly gone"), IndexArray({0, 1, 4, 5}));
    molecule.SetAtomsForFuncGroup(kMethod, CString(L"negative"), IndexArray({-1, 0}));
    ParseAndLayOut(molecule, {{0, 0}, {1, 1}, {2, 0}}, {{1, 2}, {2, 3}}, CRect(0, 0, 3000, -1000));
    molecule.SetCurrentMethod(kMethod);
    ASSERT_EQ(GroupsOf(molecule, kMethod).GetCount(), 3);

    RecordingSink sink;
    molecule.SetAtomSelection(IndexArray({0, 1, 2}), true);
    EXPECT_FALSE(molecule.AreSelectedAtomsAvailable());  // atom 0 and 1 belong to groups
    molecule.DeleteSelectedGroup();                      // no group has all its atoms selected
    EXPECT_EQ(GroupsOf(molecule, kMethod).GetCount(), 3);

    // The second group's rectangle spans atoms 0 and 1 only.
    const CPoint a0 = MoleculeInspector::GetAtomCoords(molecule, 0);
    const CPoint a1 = MoleculeInspector::GetAtomCoords(molecule, 1);
    molecule.SelectGroupByPoint(CPoint((a0.x + a1.x) / 2, (a0.y + a1.y) / 2));
    EXPECT_EQ(SelectedIndices(molecule), (std::vector<int>{0, 1}));
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 2);
    EXPECT_TRUE(sink.Texts().empty());
}

}  // namespace
}  // namespace molstruct::testing
