#include "molstruct/groups/detected_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "groups/drawn_molecule.h"
#include "support/molfile_builder.h"

namespace molstruct::testing {
namespace {

constexpr int kMethod = 7;

// N-acetylpyrrole with a chlorine on the ring, written with aromatic bonds: an acyl group that
// has no common name and an aryl chloride.
std::wstring ChloroAcetylPyrrole() {
    std::vector<AtomSpec> atoms;
    for (const wchar_t* symbol : {L"N", L"C", L"C", L"C", L"C", L"C", L"O", L"C", L"Cl"}) {
        atoms.push_back({static_cast<double>(atoms.size()), 0.0, symbol});
    }
    return Molfile(atoms, {{1, 2, 4},
                           {2, 3, 4},
                           {3, 4, 4},
                           {4, 5, 4},
                           {5, 1, 4},
                           {1, 6, 1},
                           {6, 7, 2},
                           {6, 8, 1},
                           {3, 9, 1}});
}

struct GroupRow {
    int index;
    std::wstring name;
    COLORREF color;
    std::vector<int> atoms;
    bool operator==(const GroupRow&) const = default;
};

std::vector<GroupRow> Rows(CMolecule& molecule, int method) {
    Hash<int, CAtomGroup>& groups = MoleculeInspector::MethodGroups(molecule)[method];
    std::vector<GroupRow> rows;
    for (int p = 0; p < groups.GetCount(); ++p) {
        const CAtomGroup& group = groups.GetValueAt(p);
        rows.push_back({groups.GetKeyAt(p),
                        group.m_name.Std(),
                        group.m_color,
                        {group.m_atomIndices.begin(), group.m_atomIndices.end()}});
    }
    return rows;
}

// Three groups made by hand, the last one deleted again: the method's next index is 3.
void AddHandMadeGroups(CMolecule& molecule) {
    molecule.SetCurrentMethod(kMethod);
    molecule.SetAtomsForFuncGroup(kMethod, CString(L"ring"), IndexArray({1, 2, 3}));
    molecule.SetAtomsForFuncGroup(kMethod, CString(L"nitrogen"), IndexArray({0}));
    molecule.SetAtomsForFuncGroup(kMethod, CString(L"methyl"), IndexArray({7}));
    molecule.SetAtomSelection(7, true);
    molecule.DeleteSelectedGroup();
    molecule.ClearAllAtomSelections();
}

TEST(DetectedGroups, AreAddedAsHandMadeGroupsAfterTheExistingOnes) {
    CMolecule filled;
    filled.ParseLines(CString(ChloroAcetylPyrrole()));
    AddHandMadeGroups(filled);
    filled.AddNewMethod(kMethod, CString(L"by hand"));
    const std::vector<FunctionalGroup> groups =
        FillMethodWithFunctionalGroups(filled, kMethod, CString(L"detected"), {}, {});
    // No aromaticity given: the ring's aromatic bonds count as single bonds.
    ASSERT_EQ(groups.size(), 2u);

    CMolecule byHand;
    byHand.ParseLines(CString(ChloroAcetylPyrrole()));
    AddHandMadeGroups(byHand);
    for (const FunctionalGroup& group : groups) {
        Array<int> atoms;
        for (const int atom : group.atoms) {
            atoms.Add(atom);
        }
        byHand.SetAtomsForFuncGroup(kMethod, group.name.IsEmpty() ? group.type : group.name, atoms);
    }
    EXPECT_EQ(Rows(filled, kMethod), Rows(byHand, kMethod));
    EXPECT_EQ(filled.GetNumMethods(), 1);
    EXPECT_EQ(filled.GetMethodNameAt(0), CString(L"by hand"));
}

TEST(DetectedGroups, NamesAreTheCommonNamesOrTheTypeTexts) {
    CMolecule molecule;
    molecule.ParseLines(CString(ChloroAcetylPyrrole()));
    AddFunctionalGroupsToMethod(molecule, kMethod, CString(L"detected"),
                                FindFunctionalGroups(molecule));
    ASSERT_EQ(molecule.GetNumMethods(), 1);
    EXPECT_EQ(molecule.GetMethodIdAt(0), kMethod);
    EXPECT_EQ(molecule.GetMethodNameAt(0), CString(L"detected"));
    // Indices from 0 and the colours of rows 0 and 1, as for the first groups made by hand.
    EXPECT_EQ(Rows(molecule, kMethod),
              (std::vector<GroupRow>{{0, L"CC(=O)n(c)c", 0x008000FF, {0, 5, 6}},
                                     {1, L"aryl chloride", 0x00FF0000, {8}}}));
    // Filling again adds the groups once more after the ones there.
    AddFunctionalGroupsToMethod(molecule, kMethod, CString(L"other"),
                                FindFunctionalGroups(molecule));
    EXPECT_EQ(Rows(molecule, kMethod).size(), 4u);
    EXPECT_EQ(Rows(molecule, kMethod)[3].color, 0x000080FF);
    EXPECT_EQ(molecule.GetMethodNameAt(0), CString(L"detected"));
}

// With the library's own aromaticity, as a host calls it on any molfile.
TEST(DetectedGroups, FillAMethodWithThePerceivedAromaticity) {
    CMolecule molecule;
    molecule.ParseLines(CString(ChloroAcetylPyrrole()));
    const std::vector<FunctionalGroup> groups =
        FillMethodWithDetectedGroups(molecule, kMethod, CString(L"detected"));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(Rows(molecule, kMethod),
              (std::vector<GroupRow>{{0, L"CC(=O)n(c)c", 0x008000FF, {0, 5, 6}},
                                     {1, L"aryl chloride", 0x00FF0000, {8}}}));
}

}  // namespace
}  // namespace molstruct::testing
