#include "molstruct/groups/group_items.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "molstruct/groups/detected_groups.h"
#include "molstruct/io/sd_file.h"
#include "molstruct/io/sd_writer.h"
#include "molstruct/io/text_encoding.h"
#include "support/molfile_builder.h"
#include "support/sd_records.h"

namespace molstruct::testing {
namespace {

struct GroupState {
    int method;
    std::wstring methodName;
    std::wstring name;
    COLORREF color;
    std::vector<int> atoms;
    bool operator==(const GroupState&) const = default;
};

// Everything the items are to carry: methods, their groups in order, and the user numbers.
struct MoleculeState {
    std::vector<std::pair<int, std::wstring>> methods;
    std::vector<GroupState> groups;
    std::vector<int> numbers;
    bool operator==(const MoleculeState&) const = default;
};

MoleculeState StateOf(CMolecule& molecule) {
    MoleculeState state;
    for (int m = 0; m < molecule.GetNumMethods(); ++m) {
        const int method = molecule.GetMethodIdAt(m);
        state.methods.emplace_back(method, molecule.GetMethodNameAt(m).Std());
        Array<CString> names;
        molecule.GetFuncGroupsForMethod(method, names);
        for (int p = 0; p < names.GetSize(); ++p) {
            Array<int> atoms;
            molecule.GetAtomsForFuncGroup(method, p, atoms);
            GroupState group{method,
                             molecule.GetMethodNameAt(m).Std(),
                             names[p].Std(),
                             molecule.GetFuncGroupColor(method, p),
                             {}};
            for (int i = 0; i < atoms.GetSize(); ++i) {
                group.atoms.push_back(atoms[i]);
            }
            state.groups.push_back(group);
        }
    }
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        state.numbers.push_back(molecule.GetAtomAt(i).GetUserNumber());
    }
    return state;
}

// Detected groups as method 3, a hand-made group with a name that needs escaping and a colour of
// its own as method -2, a method without groups, and user numbers other than the positions.
void Annotate(CMolecule& molecule) {
    FillMethodWithDetectedGroups(molecule, 3, CString(L"detected\tgroups"));
    Array<int> first;
    first.Add(0);
    molecule.AddNewMethod(-2, CString(L"by hand \\ note"));
    molecule.SetAtomsForFuncGroup(-2, CString(L"line\none\r"), first);
    molecule.SetFuncGroupColor(-2, 0, RGB(0x12, 0xab, 0xef));
    molecule.SetAtomsForFuncGroup(-2, CString(L"empty"), Array<int>());
    molecule.AddNewMethod(9, CString(L"unused"));
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        molecule.GetAtomAt(i).SetUserNumber(i % 3 == 0 ? 0 : 100 + i);
    }
}

// Write the items of each record of a shipped file into an SD file, read it with the SD reader
// and the items into a fresh molecule: the same methods, groups, colours, atoms and numbers, and
// the record's other items in their places.
class GroupItemsRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(GroupItemsRoundTrip, GivesTheSameMethodsGroupsAndNumbers) {
    std::vector<MoleculeState> expected;
    std::string sd;
    for (const std::wstring& molfile : SdMolfiles(GetParam())) {
        CMolecule molecule;
        molecule.ParseLines(CString(molfile));
        if (molecule.GetNumAtoms() == 0) {
            continue;
        }
        Annotate(molecule);
        expected.push_back(StateOf(molecule));
        std::vector<io::DataItem> items{{CString(L"A"), CString(L"1")},
                                        {CString(kGroupsItemName), CString(L"old")},
                                        {CString(L"B"), CString(L"2")},
                                        {CString(kGroupsItemName), CString(L"older")}};
        WriteGroupItems(molecule, items);
        ASSERT_EQ(items.size(), 4u);
        EXPECT_EQ(items[0].name, CString(L"A"));
        EXPECT_EQ(items[1].name, CString(kGroupsItemName));
        EXPECT_EQ(items[2].name, CString(L"B"));
        EXPECT_EQ(items[3].name, CString(kNumbersItemName));
        io::AppendSdRecord(io::ToUtf8(molfile), items, sd);
    }
    ASSERT_FALSE(expected.empty());
    const std::string path = ::testing::TempDir() + "/group_items_" + GetParam();
    std::ofstream(path, std::ios::binary) << sd;

    io::SdFile file(path);
    io::SdFileRecord record;
    std::size_t count = 0;
    while (file.Next(record)) {
        ASSERT_LT(count, expected.size());
        CMolecule fresh;
        fresh.ParseLines(record.molfile);
        const std::vector<std::string> problems = ReadGroupItems(record.data, fresh);
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_EQ(StateOf(fresh), expected[count]) << "record " << record.number;
        ASSERT_EQ(record.data.size(), 4u);
        EXPECT_EQ(record.data[2].value, CString(L"2"));
        ++count;
    }
    EXPECT_EQ(file.Failure(), "");
    EXPECT_EQ(count, expected.size());
}

INSTANTIATE_TEST_SUITE_P(ShippedFiles, GroupItemsRoundTrip,
                         ::testing::Values("pubchem.200.sdf", "bzr.sdf", "ertl_examples.sdf",
                                           "named_groups.sdf"));

// Ethanol's heavy atoms: C-C-O.
CMolecule Ethanol() {
    CMolecule molecule;
    molecule.ParseLines(
        CString(Molfile({{0, 0, L"C"}, {1, 0, L"C"}, {2, 0, L"O"}}, {{1, 2, 1}, {2, 3, 1}})));
    return molecule;
}

TEST(GroupItems, AMoleculeWithoutMethodsOrAtomsLosesItsOldItems) {
    CMolecule molecule;
    std::vector<io::DataItem> items{{CString(kNumbersItemName), CString(L"x")},
                                    {CString(kGroupsItemName), CString(L"y")},
                                    {CString(L"KEEP"), CString(L"z")}};
    WriteGroupItems(molecule, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, CString(L"KEEP"));
}

TEST(GroupItems, FingerprintFollowsSymbolsAndBonds) {
    CMolecule ethanol = Ethanol();
    CMolecule methylamine;
    methylamine.ParseLines(
        CString(Molfile({{0, 0, L"C"}, {1, 0, L"C"}, {2, 0, L"N"}}, {{1, 2, 1}, {2, 3, 1}})));
    CMolecule ethenol;
    ethenol.ParseLines(
        CString(Molfile({{0, 0, L"C"}, {1, 0, L"C"}, {2, 0, L"O"}}, {{1, 2, 2}, {2, 3, 1}})));
    CMolecule moved;
    moved.ParseLines(
        CString(Molfile({{5, 5, L"C"}, {6, 0, L"C"}, {7, 0, L"O"}}, {{1, 2, 1}, {2, 3, 1}})));
    EXPECT_NE(StructureFingerprint(ethanol), StructureFingerprint(methylamine));
    EXPECT_NE(StructureFingerprint(ethanol), StructureFingerprint(ethenol));
    EXPECT_EQ(StructureFingerprint(ethanol), StructureFingerprint(moved));
    EXPECT_EQ(StructureFingerprint(ethanol).size(), 8u);
}

struct BadItemCase {
    const char* what;
    const wchar_t* groups;   // value of MOLSTRUCT_GROUPS, or null for none
    const wchar_t* numbers;  // value of MOLSTRUCT_NUMBERS, or null for none
    const char* problem;     // what the one problem says
    std::size_t groupsRead;
    bool numbersRead;
};

// Each bad item or line gives exactly one problem naming it; the good lines beside it are read.
const BadItemCase kBadItems[] = {
    {"unknown version", L"molstruct-groups 2\n1\tm\t1\tg\t#ff0000\t1", nullptr,
     "MOLSTRUCT_GROUPS: format version 2 is not known (this reader knows 1); its 1 lines after "
     "it are not read",
     0, false},
    {"no version line", L"1\tm\t1\tg\t#ff0000\t1", nullptr,
     "MOLSTRUCT_GROUPS line 1: not a \"molstruct-groups VERSION\" line", 0, false},
    {"written for another atom count", L"molstruct-groups 1 atoms=5\n1\tm\t1\tg\t#ff0000\t1",
     nullptr, "MOLSTRUCT_GROUPS: stale, written for 5 atoms, the record has 3; its 1 lines", 0,
     false},
    {"written for another structure",
     L"molstruct-groups 1 atoms=3 structure=00000000\n1\tm\t1\tg\t#ff0000\t1", nullptr,
     "MOLSTRUCT_GROUPS: stale, written for structure 00000000, the record's is", 0, false},
    {"atom past the molecule",
     L"molstruct-groups 1\n1\tm\t1\tg\t#ff0000\t1 4\n1\tm\t2\th\t#00ff00\t3", nullptr,
     "MOLSTRUCT_GROUPS line 2: atom 4 is past the record's 3 atoms; the line is not read", 1,
     false},
    {"atom 0", L"molstruct-groups 1\n1\tm\t1\tg\t#ff0000\t0", nullptr,
     "line 2: \"0\" is not an atom number from 1 on", 0, false},
    {"atom listed twice", L"molstruct-groups 1\n1\tm\t1\tg\t#ff0000\t2 2", nullptr,
     "line 2: atom 2 is listed twice", 0, false},
    {"too few fields", L"molstruct-groups 1\n1\tm\t1\tg", nullptr,
     "line 2: has 4 tab-separated fields, not 6 or 2", 0, false},
    {"method id no number", L"molstruct-groups 1\nx\tm\t1\tg\t#ff0000\t1", nullptr,
     "line 2: the method id is no number", 0, false},
    {"group number 0", L"molstruct-groups 1\n1\tm\t0\tg\t#ff0000\t1", nullptr,
     "line 2: the group number is not a number from 1 on", 0, false},
    {"bad colour", L"molstruct-groups 1\n1\tm\t1\tg\tred\t1", nullptr,
     "line 2: the colour is not #rrggbb", 0, false},
    {"bad escape", L"molstruct-groups 1\n1\tm\t1\tg\\x\t#ff0000\t1", nullptr,
     "line 2: the group name has a bad escape", 0, false},
    {"repeated group", L"molstruct-groups 1\n1\tm\t1\tg\t#ff0000\t1\n1\tm\t1\th\t#ff0000\t2",
     nullptr, "line 3: group 1 of method 1 is repeated (first on line 2)", 1, false},
    {"method renamed", L"molstruct-groups 1\n1\tm\t1\tg\t#ff0000\t1\n1\tn\t2\th\t#ff0000\t2",
     nullptr, "line 3: method 1 was named \"m\" before, here \"n\"", 1, false},
    {"numbers of another count", nullptr, L"molstruct-numbers 1\n1 2",
     "MOLSTRUCT_NUMBERS line 2: 2 numbers for the record's 3 atoms; the numbers are not read", 0,
     false},
    {"negative number", nullptr, L"molstruct-numbers 1\n1 -2 3",
     "MOLSTRUCT_NUMBERS line 2: \"-2\" is not a number from 0 on", 0, false},
    {"numbers of an unknown version", nullptr, L"molstruct-numbers 7\n1 2 3",
     "MOLSTRUCT_NUMBERS: format version 7 is not known", 0, false},
    {"numbers item of three lines", nullptr, L"molstruct-numbers 1\n1 2 3\n4",
     "MOLSTRUCT_NUMBERS: has 3 lines", 0, false},
    {"numbers number past int", nullptr, L"molstruct-numbers 1\n1 2 99999999999",
     "\"99999999999\" is not a number from 0 on", 0, false},
};

TEST(GroupItems, EachBadItemGivesOneProblemAndKeepsTheRest) {
    for (const BadItemCase& bad : kBadItems) {
        SCOPED_TRACE(bad.what);
        CMolecule molecule = Ethanol();
        std::vector<io::DataItem> items;
        if (bad.groups != nullptr) {
            items.push_back({CString(kGroupsItemName), CString(bad.groups)});
        }
        if (bad.numbers != nullptr) {
            items.push_back({CString(kNumbersItemName), CString(bad.numbers)});
        }
        const StoredGroups stored = ParseGroupItems(items, molecule);
        ASSERT_EQ(stored.problems.size(), 1u);
        EXPECT_NE(stored.problems[0].find(bad.problem), std::string::npos) << stored.problems[0];
        EXPECT_EQ(stored.groups.size(), bad.groupsRead);
        EXPECT_EQ(stored.hasNumbers, bad.numbersRead);
    }
}

TEST(GroupItems, ARepeatedItemIsReportedAndOnlyTheFirstRead) {
    CMolecule molecule = Ethanol();
    const std::vector<io::DataItem> items{
        {CString(kGroupsItemName), CString(L"molstruct-groups 1\n1\tm\t1\tg\t#ff0000\t1")},
        {CString(kGroupsItemName), CString(L"molstruct-groups 1\n2\tn\t1\th\t#ff0000\t2")}};
    const std::vector<std::string> problems = ReadGroupItems(items, molecule);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "MOLSTRUCT_GROUPS is repeated; only the first is read");
    ASSERT_EQ(molecule.GetNumMethods(), 1);
    EXPECT_EQ(molecule.GetMethodIdAt(0), 1);
}

TEST(GroupItems, HandWrittenItemsWithoutFingerprintAreReadInNumberOrder) {
    CMolecule molecule = Ethanol();
    const std::vector<io::DataItem> items{
        {CString(kGroupsItemName),
         CString(L"molstruct-groups 1\r\n5\tm\t2\tsecond\t#0000FF\t3\r\n5\tm\t1\tfirst\t#"
                 L"ff0000\t1 2\r\n")},
        {CString(kNumbersItemName), CString(L"molstruct-numbers 1\n  7 0   9 ")}};
    EXPECT_TRUE(ReadGroupItems(items, molecule).empty());
    Array<CString> names;
    molecule.GetFuncGroupsForMethod(5, names);
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[0], CString(L"first"));
    EXPECT_EQ(molecule.GetFuncGroupColor(5, 0), RGB(255, 0, 0));
    EXPECT_EQ(molecule.GetFuncGroupColor(5, 1), RGB(0, 0, 255));
    EXPECT_EQ(molecule.GetAtomAt(0).GetUserNumber(), 7);
    EXPECT_EQ(molecule.GetAtomAt(1).GetUserNumber(), 0);
    EXPECT_EQ(molecule.GetAtomAt(2).GetUserNumber(), 9);
}

}  // namespace
}  // namespace molstruct::testing
