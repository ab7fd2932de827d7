#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/model/molfile_validation.h"
#include "molstruct/platform/utf8.h"
#include "support/test_data.h"

namespace molstruct {
namespace {

using testing::ReadDataFile;
using testing::ReadDataText;
using Severity = MolfileProblem::Severity;

// The molfiles of an SD fixture by record name, each without its "$$$$" line.
std::map<std::wstring, std::wstring> RecordsByName(const std::string& name) {
    const std::wstring text = ReadDataText(name);
    std::map<std::wstring, std::wstring> records;
    std::size_t start = 0;
    for (std::size_t end = text.find(L"$$$$\n"); end != std::wstring::npos;
         end = text.find(L"$$$$\n", start)) {
        const std::wstring record = text.substr(start, end - start);
        records[record.substr(0, record.find(L'\n'))] = record;
        start = end + 5;
    }
    return records;
}

// The molfile parts of an SD fixture's records: each up to its end line, without data items.
std::vector<std::wstring> Molfiles(const std::string& name) {
    std::vector<std::wstring> molfiles;
    for (auto& [recordName, record] : RecordsByName(name)) {
        const std::size_t end = record.find(L"\nM  END");
        molfiles.push_back(record.substr(0, record.find(L'\n', end + 1) + 1));
    }
    return molfiles;
}

struct FirstProblem {
    const wchar_t* record;
    Severity severity;
    int line;
    int column;
};

// Each malformed record of the fixture and its first problem.
const FirstProblem kCases[] = {
    {L"short_atom_line", Severity::kError, 5, 32},
    {L"unknown_element", Severity::kError, 5, 32},
    {L"charge_code_99", Severity::kError, 5, 37},
    {L"bad_coordinate", Severity::kError, 6, 1},
    {L"bond_atom_past_count", Severity::kError, 8, 4},
    {L"bond_atom_zero", Severity::kError, 8, 1},
    {L"bond_type_9", Severity::kWarning, 8, 7},
    {L"bond_to_itself", Severity::kError, 9, 1},
    {L"bond_twice", Severity::kError, 9, 1},
    {L"counts_overflowed", Severity::kError, 4, 1},
    {L"counts_tag_shifted", Severity::kWarning, 4, 36},
    {L"bonds_missing", Severity::kError, 4, 1},
    {L"chg_missing_atom", Severity::kError, 10, 11},
    {L"chg_count_mismatch", Severity::kError, 10, 7},
    {L"rad_missing_atom", Severity::kError, 10, 11},
    {L"iso_missing_atom", Severity::kError, 10, 11},
    {L"end_line_missing", Severity::kError, 9, 0},
    {L"v3000_counts_mismatch", Severity::kError, 6, 0},
    {L"v3000_unknown_element", Severity::kError, 8, 10},
    {L"v3000_bad_coordinate", Severity::kError, 8, 14},
    {L"v3000_chg_99", Severity::kError, 8, 20},
    {L"v3000_bond_atom_missing", Severity::kError, 13, 14},
    {L"v3000_bond_twice", Severity::kError, 14, 12},
    {L"v3000_bond_type_11", Severity::kWarning, 13, 10},
    {L"v3000_end_atom_missing", Severity::kError, 11, 0},
    {L"v3000_end_line_missing", Severity::kError, 16, 0},
};

TEST(MolfileValidationTest, MalformedRecordsGiveTheirFirstProblem) {
    const auto records = RecordsByName("malformed_records.sdf");
    for (const FirstProblem& expected : kCases) {
        SCOPED_TRACE(ToUtf8(expected.record));
        const auto found = records.find(expected.record);
        ASSERT_NE(found, records.end());
        const std::vector<MolfileProblem> problems = ValidateMolfile(found->second);
        ASSERT_FALSE(problems.empty());
        const MolfileProblem& first = problems.front();
        EXPECT_EQ(first.severity, expected.severity) << ToUtf8(first.message.View());
        EXPECT_EQ(first.line, expected.line) << ToUtf8(first.message.View());
        EXPECT_EQ(first.column, expected.column) << ToUtf8(first.message.View());
        EXPECT_TRUE(
            first.message.View().starts_with(L"line " + std::to_wstring(expected.line) + L": "));
    }
}

TEST(MolfileValidationTest, SoundRecordsOfTheFixtureHaveNoProblems) {
    const auto records = RecordsByName("malformed_records.sdf");
    for (const wchar_t* name :
         {L"sound_v2000", L"query_atoms", L"deuterium", L"charge_code_4", L"sound_v3000"}) {
        SCOPED_TRACE(ToUtf8(name));
        const std::vector<MolfileProblem> problems = ValidateMolfile(records.at(name));
        EXPECT_TRUE(problems.empty()) << ToUtf8(problems.front().message.View());
    }
}

// Where both peer toolkits reject a record, it is invalid here too.
TEST(MolfileValidationTest, RecordsBothPeersRejectAreErrors) {
    const auto records = RecordsByName("malformed_records.sdf");
    std::istringstream table(ReadDataFile("molfile_problems_expected.tsv"));
    std::string row;
    std::getline(table, row);
    int rejected = 0;
    while (std::getline(table, row)) {
        std::istringstream fields(row);
        std::string name;
        std::string rdkit;
        std::string openbabel;
        fields >> name >> rdkit >> openbabel;
        SCOPED_TRACE(name);
        const std::wstring record = records.at(std::wstring(name.begin(), name.end()));
        if (rdkit == "rejects" && openbabel == "rejects") {
            ++rejected;
            EXPECT_TRUE(HasMolfileErrors(ValidateMolfile(record)));
        }
    }
    EXPECT_GT(rejected, 0);
}

// A record without errors is one the parser reads; ring_systems.sdf holds V2000 records of more
// than 100 atoms and bonds, whose counts fill columns 1-6 without a blank between them.
TEST(MolfileValidationTest, ValidFixturesHaveNoErrorsAndParse) {
    for (const char* fixture :
         {"pubchem.200.sdf", "bzr.sdf", "ertl_examples.sdf", "ring_systems.sdf", "named_groups.sdf",
          "v3000_records_v2000.sdf", "v3000_records_v3000.sdf"}) {
        for (const std::wstring& record : Molfiles(fixture)) {
            SCOPED_TRACE(std::string(fixture) + ": " +
                         ToUtf8(record.substr(0, record.find(L'\n'))));
            const std::vector<MolfileProblem> problems = ValidateMolfile(record);
            EXPECT_FALSE(HasMolfileErrors(problems)) << ToUtf8(problems.front().message.View());
            CMolecule molecule;
            molecule.ParseLines(CString(record));
            EXPECT_GT(molecule.GetNumAtoms(), 0);
        }
    }
}

TEST(MolfileValidationTest, TextsThatAreNoMolfileAreErrors) {
    const std::wstring longLine(300, L'x');
    for (const std::wstring& text :
         {std::wstring(), std::wstring(L"a\nb\n"), L"a\n" + longLine + L"\nc\n  1  0\nM  END\n",
          std::wstring(L"a\nb\nc\n  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n")}) {
        EXPECT_TRUE(HasMolfileErrors(ValidateMolfile(text)));
    }
}

TEST(MolfileValidationTest, CarriageReturnsBeforeLineFeedsAreNoProblem) {
    std::wstring text = RecordsByName("malformed_records.sdf").at(L"sound_v2000");
    std::wstring crlf;
    for (const wchar_t ch : text) {
        crlf += ch == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, ch);
    }
    EXPECT_TRUE(ValidateMolfile(crlf).empty());
}

}  // namespace
}  // namespace molstruct
