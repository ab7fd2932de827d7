#include "molstruct/io/record_info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "molstruct/io/input_file.h"
#include "molstruct/io/sd_reader.h"
#include "molstruct/model/molfile_validation.h"
#include "support/molfile_builder.h"

namespace molstruct::io {
namespace {

std::vector<SdRecord> FixtureRecords() {
    int error = 0;
    const std::unique_ptr<InputFile> input = InputFile::Open(
        std::string(MOLSTRUCT_TEST_DATA_DIR) + "/../cli/fixtures/several.sdf", error);
    EXPECT_NE(input, nullptr) << error;
    std::vector<SdRecord> records;
    if (!input) {
        return records;
    }
    SdReader reader(*input);
    SdRecord record;
    while (reader.Next(record)) {
        records.push_back(record);
    }
    return records;
}

// A lone atom: atoms but no bonds, so the bond table is empty.
SdRecord LoneAtom() {
    SdRecord record;
    record.number = 9;
    record.name = "neon";
    record.molfile =
        "neon\n  test\n\n  1  0  0  0  0  0  0  0  0  0999 V2000\n"
        "    0.0000    0.0000    0.0000 Ne  0  0  0  0  0  0  0  0  0  0  0  0\nM  END\n";
    return record;
}

void ExpectSameInfo(const RecordInfo& reused, const RecordInfo& fresh) {
    EXPECT_EQ(reused.number, fresh.number);
    EXPECT_EQ(reused.name, fresh.name);
    EXPECT_EQ(reused.valid, fresh.valid);
    EXPECT_EQ(reused.problems, fresh.problems);
    EXPECT_EQ(reused.warnings, fresh.warnings);
    EXPECT_EQ(reused.atoms, fresh.atoms);
    EXPECT_EQ(reused.bonds, fresh.bonds);
    EXPECT_EQ(reused.formula, fresh.formula);
    EXPECT_EQ(reused.weight, fresh.weight);
    EXPECT_EQ(reused.symbols, fresh.symbols);
    EXPECT_EQ(reused.hydrogens, fresh.hydrogens);
    EXPECT_EQ(reused.hasRings, fresh.hasRings);
    EXPECT_EQ(reused.rings, fresh.rings);
    EXPECT_EQ(reused.ringsComplete, fresh.ringsComplete);
    EXPECT_EQ(reused.hostFormula, fresh.hostFormula);
    EXPECT_EQ(reused.hostWeight, fresh.hostWeight);
    EXPECT_EQ(reused.hostRings, fresh.hostRings);
    EXPECT_EQ(reused.hostRingsComplete, fresh.hostRingsComplete);
    EXPECT_EQ(reused.ringBudget, fresh.ringBudget);
    ASSERT_EQ(reused.bondTable.size(), fresh.bondTable.size());
    for (std::size_t i = 0; i < fresh.bondTable.size(); ++i) {
        EXPECT_EQ(reused.bondTable[i].atom1, fresh.bondTable[i].atom1);
        EXPECT_EQ(reused.bondTable[i].atom2, fresh.bondTable[i].atom2);
        EXPECT_EQ(reused.bondTable[i].symbol1, fresh.bondTable[i].symbol1);
        EXPECT_EQ(reused.bondTable[i].symbol2, fresh.bondTable[i].symbol2);
        EXPECT_EQ(reused.bondTable[i].type, fresh.bondTable[i].type);
    }
    EXPECT_EQ(reused.problem, fresh.problem);
}

// The table holds GetBondInfo's rows: on bonds that name atoms outside the list, on orders
// outside 1 to 8, and after a larger molecule, whose rows no longer count.
TEST(BondTableTest, RowsAreThoseOfGetBondInfo) {
    using testing::Molfile;
    const std::vector<std::pair<const char*, std::wstring>> texts = {
        {"chain", Molfile({{0, 0, L"C"}, {1, 0, L"Cl"}, {2, 0, L"O"}, {3, 0, L"N"}},
                          {{1, 2, 1}, {2, 3, 2}, {3, 4, 3}, {4, 1, 4}})},
        {"atoms outside the list", Molfile({{0, 0, L"C"}, {1, 0, L"O"}}, {{1, 9, 1}, {0, 2, 2}})},
        {"odd orders",
         Molfile({{0, 0, L"C"}, {1, 0, L"O"}, {2, 0, L"S"}}, {{1, 2, 0}, {2, 3, 9}, {1, 3, -1}})},
        {"no bonds", Molfile({{0, 0, L"Ne"}}, {})},
    };
    BondTable table;
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        CMolecule molecule;
        molecule.ParseLines(CString(text));
        table.Read(molecule);
        Array<long> atom1;
        Array<long> atom2;
        Array<CString> symbol1;
        Array<CString> symbol2;
        Array<wchar_t> types;
        if (!molecule.GetBondInfo(atom1, atom2, symbol1, symbol2, types)) {
            EXPECT_TRUE(table.empty());
            continue;
        }
        ASSERT_EQ(table.size(), static_cast<std::size_t>(atom1.GetSize()));
        for (int i = 0; i < atom1.GetSize(); ++i) {
            const BondRow row = table[static_cast<std::size_t>(i)];
            EXPECT_EQ(row.atom1, atom1[i]);
            EXPECT_EQ(row.atom2, atom2[i]);
            EXPECT_EQ(row.symbol1, symbol1[i]);
            EXPECT_EQ(row.symbol2, symbol2[i]);
            EXPECT_EQ(row.type, static_cast<long>(types[i]));
        }
    }
}

// A header line in UTF-8 has fewer characters than bytes, one in Windows-1252 as many: the
// record's lines are found either way, and the molecule is the same as with an ASCII header.
TEST(RecordInspectorTest, HeadersOfAnyEncodingLeaveTheLinesInPlace) {
    const std::string body =
        "\n  test\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
        "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "    1.5000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
        "  1  2  2  0\nM  CHG  1   2  -1\nM  END\n";
    RecordInspector inspector;
    const auto inspect = [&inspector](const std::string& molfile) {
        SdRecordView record;
        record.number = 1;
        record.molfile = molfile;
        return inspector.Inspect(record, "headers.sdf", InspectOptions{});
    };
    const RecordInfo ascii = inspect("cafe" + body);
    ASSERT_TRUE(ascii.valid);
    EXPECT_EQ(ascii.formula, CString(L"CH2O-"));
    for (const std::string& header : {std::string("caf\xC3\xA9"), std::string("caf\xE9")}) {
        SCOPED_TRACE(header);
        ExpectSameInfo(inspect(header + body), ascii);
    }
}

// Sets the ring search budget for the life of the object.
class RingBudget {
  public:
    explicit RingBudget(std::int64_t units) : m_previous(CMolecule::GetRingSearchBudget()) {
        CMolecule::SetRingSearchBudget(units);
    }
    ~RingBudget() { CMolecule::SetRingSearchBudget(m_previous); }
    RingBudget(const RingBudget&) = delete;
    RingBudget& operator=(const RingBudget&) = delete;

  private:
    std::int64_t m_previous;
};

// One inspector reads record after record; nothing of an earlier record (its bond table, its
// atoms, its rings, a cut ring walk, its problems) shows in a later one, in either order of large
// and small records.
TEST(RecordInspector, ReusedInspectorReportsWhatAFreshOneReports) {
    std::vector<SdRecord> records = FixtureRecords();
    ASSERT_EQ(records.size(), 4U);
    records.push_back(LoneAtom());
    records.push_back(records[3]);  // the largest after the smallest
    records.push_back(records[1]);  // not a molfile after a valid one
    records.push_back(records[3]);
    records.push_back(records[0]);  // a molecule without rings after one with many
    bool anyCut = false;
    for (const std::int64_t budget : {CMolecule::kDefaultRingSearchBudget, std::int64_t{10}}) {
        const RingBudget ringBudget(budget);
        for (const bool withRings : {true, false}) {
            RecordInspector reused;
            for (const SdRecord& record : records) {
                RecordInspector fresh;
                const InspectOptions options{withRings, withRings, false, false, true};
                const RecordInfo& expected = fresh.Inspect(record.View(), "several.sdf", options);
                const RecordInfo& actual = reused.Inspect(record.View(), "several.sdf", options);
                SCOPED_TRACE(record.name + (withRings ? " with rings" : " without rings") +
                             ", budget " + std::to_string(budget));
                ExpectSameInfo(actual, expected);
                EXPECT_EQ(actual.ringBudget, withRings && actual.valid ? budget : 0);
                anyCut = anyCut || !actual.hostRingsComplete;
            }
        }
    }
    EXPECT_TRUE(anyCut);  // the small budget cut a walk, so the cases above hold one
}

TEST(RecordInspector, LoneAtomHasNoBondTableAndABrokenRecordNoChemistry) {
    RecordInspector inspector;
    const std::vector<SdRecord> records = FixtureRecords();
    ASSERT_EQ(records.size(), 4U);
    inspector.Inspect(records[3].View(), "several.sdf", {});
    const RecordInfo& neon = inspector.Inspect(LoneAtom().View(), "several.sdf", {});
    EXPECT_TRUE(neon.valid);
    EXPECT_EQ(neon.formula, CString(L"Ne"));
    EXPECT_EQ(neon.symbols, std::vector<CString>{CString(L"Ne")});
    EXPECT_TRUE(neon.bondTable.empty());
    EXPECT_TRUE(neon.rings.empty());
    // Symbols only when asked for; the hydrogens all the same.
    const RecordInfo& plain = inspector.Inspect(LoneAtom().View(), "several.sdf", {true, false});
    EXPECT_TRUE(plain.symbols.empty());
    EXPECT_EQ(plain.hydrogens, std::vector<int>{0});
    const RecordInfo& broken = inspector.Inspect(records[1].View(), "several.sdf", {});
    EXPECT_FALSE(broken.valid);
    EXPECT_TRUE(broken.formula.IsEmpty());
    EXPECT_TRUE(broken.hydrogens.empty());
    EXPECT_TRUE(broken.bondTable.empty());
    EXPECT_EQ(broken.problem, "not a molfile");
}

// Valid is a molfile whose text ParseLines keeps and in which the check finds no error.
TEST(RecordInspector, ValidExactlyWhenTheLibraryKeepsTheTextAndItHasNoErrors) {
    const std::string counts1 = "  1  0  0  0  0  0  0  0  0  0999 V2000\n";
    const std::string atom = "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0\n";
    const std::string head = "name\n  test\n\n";
    const std::vector<std::string> texts = {
        head + counts1 + atom + "M  END\n",
        head + counts1 + atom + "M  END\n\n   \n",                   // blank lines after the end
        head + counts1 + atom + "M  END\nmore\n",                    // text after the end
        head + counts1 + atom,                                       // no end line
        head + "  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n",  // no atoms
        head + " -1  0\nM  END\n",                                   // a negative count
        head + "  3  2\n" + atom + "M  END\n",  // fewer atom lines than counted
        head + counts1 + atom + "m end\n",      // the end in other letters
        std::string("name\r\n  test\r\n\r\n  1  0\r\n") + atom + "M  END\r\n",
        head + "  1\n",  // the end line missing, 4 lines
        "M  END\n",
        "\n\nM  END\n",
        "",
    };
    RecordInspector inspector;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        CMolecule molecule;
        molecule.ParseLines(CString(std::wstring(text.begin(), text.end())));
        const bool kept = !molecule.GetMolfileString().IsEmpty();
        const bool sound = !HasMolfileErrors(ValidateMolfile(molecule.GetMolfileString().View()));
        SdRecord record;
        record.number = 1;
        record.molfile = text;
        const RecordInfo& info = inspector.Inspect(record.View(), "case.mol", {false, false});
        EXPECT_EQ(info.valid, kept && sound);
        EXPECT_EQ(info.atoms, molecule.GetNumAtoms());
        EXPECT_EQ(info.problems.empty(), info.valid);
    }
}

// A charge code of 99 reads as a charge of 99: the record is invalid, keeps its counts and gets
// no formula, hydrogens, rings or bond table. A bond type of 9 is a warning only.
TEST(RecordInspector, ErrorsLeaveTheValuesOutAndWarningsKeepThem) {
    const std::string head = "name\n  test\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n";
    const std::string carbon = "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0\n";
    const std::string charged = "    1.0000    0.0000    0.0000 C   0 99  0  0  0  0\n";
    RecordInspector inspector;
    SdRecord record;
    record.number = 1;
    record.molfile = head + carbon + charged + "  1  2  1  0\nM  END\n";
    const RecordInfo& broken = inspector.Inspect(record.View(), "case.mol", {});
    EXPECT_FALSE(broken.valid);
    EXPECT_EQ((std::pair{broken.atoms, broken.bonds}), (std::pair{2, 1}));
    ASSERT_EQ(broken.problems.size(), 1U);
    EXPECT_EQ(broken.problems[0].View().substr(0, 8), L"line 6: ");
    EXPECT_TRUE(broken.formula.IsEmpty());
    EXPECT_TRUE(broken.hydrogens.empty());
    EXPECT_TRUE(broken.rings.empty());
    EXPECT_TRUE(broken.bondTable.empty());
    record.molfile = head + carbon + carbon + "  1  2  9  0\nM  END\n";
    const RecordInfo& warned = inspector.Inspect(record.View(), "case.mol", {});
    EXPECT_TRUE(warned.valid);
    EXPECT_TRUE(warned.problems.empty());
    ASSERT_EQ(warned.warnings.size(), 1U);
    EXPECT_EQ(warned.warnings[0].View().substr(0, 8), L"line 7: ");
    EXPECT_FALSE(warned.formula.IsEmpty());
    EXPECT_EQ(warned.bondTable.size(), 1U);
}

}  // namespace
}  // namespace molstruct::io

namespace molstruct::io {
namespace {

// Bytes that are no text are no name, also in a record cut off for its size, which keeps only
// its name; a text name is kept, and so is the name of a molfile whatever it holds.
TEST(RecordInspector, BinaryBytesAreNoName) {
    const std::string nulName(64, '\0');
    const struct {
        const char* label;
        std::string name;
        std::string molfile;
        bool oversized;
        std::string shown;
    } cases[] = {
        {"NUL bytes", nulName, nulName + "\n", false, ""},
        {"NUL bytes, oversized", nulName, "", true, ""},
        {"gzip data, oversized", "\x1f\x8b\x08 rest", "", true, ""},
        {"a NUL inside the name", std::string("ab\0cd", 5), std::string("ab\0cd\nx\n", 8), false,
         ""},
        {"text, not a molfile", "some name", "some name\nno molfile\n", false, "some name"},
        {"text, oversized", "big one", "", true, "big one"},
        {"a molfile", "neon", LoneAtom().molfile, false, "neon"},
    };
    RecordInspector inspector;
    for (const auto& c : cases) {
        SdRecordView view;
        view.number = 1;
        view.name = c.name;
        view.molfile = c.molfile;
        view.oversized = c.oversized;
        const RecordInfo& info = inspector.Inspect(view, "test", {});
        EXPECT_EQ(info.name, CString(std::wstring(c.shown.begin(), c.shown.end()))) << c.label;
    }
}

}  // namespace
}  // namespace molstruct::io
