/*
 * Checks which problems ValidateMolfile reports, with their severity, line and column, and that it
 * agrees with the parser and with two other toolkits. Records come from SD fixtures, split by the
 * helpers, or from a small molfile built in the test with one line replaced. Malformed records are
 * matched by their first problem, the replaced lines by their whole list. HasMolfileErrors reduces
 * a list to a verdict where the exact problem does not matter.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <tuple>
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
    // Records end at each \"$$$$\" line, and text after the last of them is dropped. The key is
    // the record's first line, so records that share a name overwrite each other and the last one
    // stays.
    const std::wstring text = ReadDataText(name);
    std::map<std::wstring, std::wstring> records;
    std::size_t start = 0;
    for (std::size_t end = text.find(L"$$$$\n"); end != std::wstring::npos;
         end = text.find(L"$$$$\n", start)) {
        const std::wstring record = text.substr(start, end - start);
        records[record.substr(0, record.find(L'\n'))] = record;
        // Skips the four dollar signs and the line feed, so the next record begins at its name
        // line.
        start = end + 5;
    }
    return records;
}

// The molfile parts of an SD fixture's records: each up to its end line, without data items.
std::vector<std::wstring> Molfiles(const std::string& name) {
    // The records come in the order of their names, not of the file, and each must contain an end
    // line. The search starts at the line feed before \"M  END\"; from one past it, the next line
    // feed is the one that closes that line, and it is kept.
    std::vector<std::wstring> molfiles;
    for (auto& [recordName, record] : RecordsByName(name)) {
        const std::size_t end = record.find(L"\nM  END");
        molfiles.push_back(record.substr(0, record.find(L'\n', end + 1) + 1));
    }
    return molfiles;
}

// Lines and columns count from 1, and the column is where the faulty field begins: on an atom line
// the symbol starts at 32 and the charge code at 37, on a bond line the atoms at 1 and 4 and the
// type at 7. Column 0 goes with problems of no particular column, such as a missing end line.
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
        // Fatal, because the iterator is dereferenced next; a misspelt record name thus ends the
        // test rather than reading past the map.
        ASSERT_NE(found, records.end());
        const std::vector<MolfileProblem> problems = ValidateMolfile(found->second);
        ASSERT_FALSE(problems.empty());
        // Later problems are ignored, since one fault may bring others after it. This makes the
        // order of the returned list part of what is tested.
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
        // The streamed text is evaluated only if the check fails, and then the list is not empty,
        // so front() has an element to return.
        EXPECT_TRUE(problems.empty()) << ToUtf8(problems.front().message.View());
    }
}

// Where both peer toolkits reject a record, it is invalid here too.
TEST(MolfileValidationTest, RecordsBothPeersRejectAreErrors) {
    const auto records = RecordsByName("malformed_records.sdf");
    std::istringstream table(ReadDataFile("molfile_problems_expected.tsv"));
    std::string row;
    // Drops the heading row. The fields of later rows are split at blanks, so a record name must
    // not contain any.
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
        // The check goes one way only: a record that just one of the two toolkits rejects, or
        // neither, is not compared.
        if (rdkit == "rejects" && openbabel == "rejects") {
            ++rejected;
            EXPECT_TRUE(HasMolfileErrors(ValidateMolfile(record)));
        }
    }
    // Without this, a table that is empty or has changed its wording would let the test pass with
    // nothing checked.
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
            // Warnings are allowed here, only errors are not. If the check fails there is at least
            // one problem, so front() is valid in the message; it may show a warning that precedes
            // the error.
            EXPECT_FALSE(HasMolfileErrors(problems)) << ToUtf8(problems.front().message.View());
            CMolecule molecule;
            molecule.ParseLines(CString(record));
            EXPECT_GT(molecule.GetNumAtoms(), 0);
        }
    }
}

// The texts are an empty one, one that stops before its counts line, one with a line of 300
// characters, and a well-formed molfile with zero atoms. Only the presence of an error is checked,
// not which one.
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
        // Only line feeds are expanded, so the fixture's text must have bare line feeds for the
        // result to have the usual line ends.
        crlf += ch == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, ch);
    }
    EXPECT_TRUE(ValidateMolfile(crlf).empty());
}

// One replaced line and everything it should cause. An empty problem list means the line must be
// accepted without even a warning.
struct LineCase {
    const char* name;
    int line;  // the line of the molfile below that the case replaces
    const wchar_t* text;
    std::vector<std::tuple<Severity, int, int>> problems;  // severity, line, column
    const wchar_t* firstMessage = nullptr;                 // when given, the first problem's
};

// Atom and bond lines as writers spell them and spelled otherwise: each gets the problems of
// its fields, whether the usual spelling is recognized at once or every field is checked.
const LineCase kLineCases[] = {
    {"usual atom", 5, L"    1.5000   -0.2500    0.0000 C   0  0", {}},
    {"wide coordinate", 5, L"1.50000000   -0.2500    0.0000 C   0  0", {}},
    {"blanks after the digits", 5, L"    1.5      -0.2500    0.0000 C   0  0", {}},
    {"letter among the decimals",
     5,
     L"    1.5a00   -0.2500    0.0000 C   0  0",
     {{Severity::kError, 5, 1}}},
    {"two minus signs", 5, L"   --1.500   -0.2500    0.0000 C   0  0", {{Severity::kError, 5, 1}}},
    {"blank inside the y coordinate",
     5,
     L"    1.5000   -0 2500    0.0000 C   0  0",
     {{Severity::kError, 5, 11}}},
    {"usual bond", 8, L"  1  3  2", {}},
    {"atom number left in its field", 8, L" 1   3  1", {}},
    {"atom 0", 8, L"  0  3  1", {{Severity::kError, 8, 1}}},
    {"two-digit atom past the count",
     8,
     L" 12  3  1",
     {{Severity::kError, 8, 1}},
     L"line 8: the bond names atom 12, which the molecule does not have (it has 3 atoms)"},
    {"three-digit atom past the count",
     8,
     L"123  3  1",
     {{Severity::kError, 8, 1}},
     L"line 8: the bond names atom 123, which the molecule does not have (it has 3 atoms)"},
    {"second atom past the count", 8, L"  1  9  1", {{Severity::kError, 8, 4}}},
    {"letter in an atom number", 8, L"  1 x3  1", {{Severity::kError, 8, 4}}},
    {"bond 1 again, reversed", 9, L"  2  1  1", {{Severity::kError, 9, 1}}},
    {"bond type 9", 8, L"  1  3  9", {{Severity::kWarning, 8, 7}}},
    {"bond type -1", 8, L"  1  3 -1", {{Severity::kWarning, 8, 7}}},
};

TEST(MolfileValidationTest, FieldsOfAtomAndBondLinesAreCheckedHoweverSpelled) {
    const std::vector<std::wstring> base = {
        L"lines",
        L"  test",
        L"",
        L"  3  2  0  0  0  0  0  0  0  0999 V2000",
        L"    0.0000    0.0000    0.0000 C   0  0",
        L"    1.5000    0.0000    0.0000 O   0  0",
        L"    3.0000    0.0000    0.0000 N   0  0",
        L"  1  2  1",
        L"  2  3  1",
        L"M  END",
    };
    for (const LineCase& c : kLineCases) {
        SCOPED_TRACE(c.name);
        std::wstring text;
        for (std::size_t i = 0; i < base.size(); ++i) {
            text += (static_cast<int>(i) + 1 == c.line ? std::wstring(c.text) : base[i]) + L"\n";
        }
        const std::vector<MolfileProblem> problems = ValidateMolfile(text);
        std::vector<std::tuple<Severity, int, int>> found;
        for (const MolfileProblem& problem : problems) {
            found.emplace_back(problem.severity, problem.line, problem.column);
        }
        // Compares number, order and content of the problems, so an extra warning fails the case
        // as well.
        EXPECT_EQ(found, c.problems);
        // An empty list has already failed the comparison above; testing for it here keeps front()
        // from being called on it.
        if (c.firstMessage != nullptr && !problems.empty()) {
            EXPECT_EQ(problems.front().message, CString(c.firstMessage));
        }
    }
}

}  // namespace
}  // namespace molstruct
