#include "molstruct/model/mol_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace molstruct {
namespace {

CMolFile FileOf(const std::wstring& text) {
    CMolFile file;
    file.SetBuffer(CString(text));
    return file;
}

struct SubStringCase {
    const wchar_t* text;
    int line;
    int column;
    int length;
    const wchar_t* expected;
};

class SubStringTest : public ::testing::TestWithParam<SubStringCase> {};

TEST_P(SubStringTest, CutsTheField) {
    const SubStringCase& c = GetParam();
    CMolFile file = FileOf(c.text);
    EXPECT_EQ(file.GetSubString(c.line, c.column, c.length), CString(c.expected));
}

const std::wstring k33 = std::wstring(31, L'a') + L"XY";
const std::wstring k20(20, L'a');

INSTANTIATE_TEST_SUITE_P(
    Fields, SubStringTest,
    ::testing::Values(
        // A field reaching past the end keeps what is inside; one starting past it is empty.
        SubStringCase{k33.c_str(), 1, 32, 3, L"XY"}, SubStringCase{k20.c_str(), 1, 32, 3, L""},
        SubStringCase{L"abc\r\ndef\r\n", 2, 1, 3, L"def"},
        // Line feeds alone do not separate lines; carriage returns do not end a field.
        SubStringCase{L"abc\ndef", 2, 1, 3, L""}, SubStringCase{L"ab\r\ncd", 1, 2, 4, L"b\r\nc"},
        // A line beyond the last carriage return, or right after a final one, is empty.
        SubStringCase{L"abc\r\ndef", 3, 1, 3, L""}, SubStringCase{L"abc\r", 2, 1, 3, L""},
        SubStringCase{L"abc", 1, 1, 0, L""}, SubStringCase{L"abc", 1, 0, 2, L""},
        SubStringCase{L"", 1, 1, 5, L""}));

// "M  CHG  2   2  -1   5   1": atom 2 charge -1, atom 5 charge +1.
const std::wstring kCharges =
    L"x\r\n  1  2  1  0\r\nM  CHG  2   2  -1   5   1\r\nM  CHG  1   7   2\r\nM  END\r\n";

TEST(MolFileTest, ReadsTheEntriesOfTheFirstChargeLine) {
    CMolFile file = FileOf(kCharges);
    EXPECT_EQ(file.GetNumChargedAtoms(), 2);
    int value = 99;
    EXPECT_EQ(file.GetMCHGInfo(1, &value), 2);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(file.GetMCHGInfo(2, &value), 5);
    EXPECT_EQ(value, 1);
}

TEST(MolFileTest, MissingPropertyLineReadsNothing) {
    CMolFile file = FileOf(kCharges);
    EXPECT_EQ(file.GetNumRadicals(), 0);
    int value = 42;
    EXPECT_EQ(file.GetMRADInfo(1, &value), 0);
    EXPECT_EQ(value, 42);

    CMolFile empty;
    EXPECT_EQ(empty.GetNumChargedAtoms(), 0);
    EXPECT_EQ(empty.GetMCHGInfo(1, &value), 0);
    EXPECT_EQ(empty.GetSubString(1, 1, 3), CString());
}

TEST(MolFileTest, RadicalLineAndEntriesPastTheLineEnd) {
    CMolFile file = FileOf(L"M  RAD  1   3   2");
    EXPECT_EQ(file.GetNumRadicals(), 1);
    int value = 0;
    EXPECT_EQ(file.GetMRADInfo(1, &value), 3);
    EXPECT_EQ(value, 2);
    // Entries beyond the text read as 0, even far beyond it.
    value = 7;
    EXPECT_EQ(file.GetMRADInfo(2, &value), 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(file.GetMRADInfo(0x7FFFFFFF, &value), 0);
    EXPECT_EQ(file.GetMRADInfo(-5, &value), 0);
}

TEST(MolFileTest, CopiesOwnTheirText) {
    auto source = std::make_unique<CMolFile>(FileOf(L"abcdef"));
    CMolFile copy(*source);
    CMolFile assigned;
    assigned = *source;
    assigned = assigned;
    source.reset();
    EXPECT_EQ(copy.GetSubString(1, 1, 6), CString(L"abcdef"));
    EXPECT_EQ(assigned.GetSubString(1, 2, 3), CString(L"bcd"));
}

TEST(MolFileTest, LoadReadsTheFileInTheHostCodePage) {
    const std::string path = ::testing::TempDir() + "molstruct_load_test.mol";
    {
        std::ofstream out(path, std::ios::binary);
        out << "ab\x80\r\nM  CHG  1   1   1\r\n";
    }
    CMolFile file;
    ASSERT_EQ(file.Load(CString(path.c_str())), 1);
    EXPECT_EQ(file.GetSubString(1, 1, 3), CString(L"ab\u20AC"));
    EXPECT_EQ(file.GetNumChargedAtoms(), 1);
    std::remove(path.c_str());
}

TEST(MolFileTest, LoadOfAMissingFileLeavesNoText) {
    CMolFile file = FileOf(L"M  CHG  1   1   1");
    EXPECT_EQ(file.Load(CString(L"/nonexistent/molstruct/none.mol")), 0);
    EXPECT_EQ(file.GetSubString(1, 1, 5), CString());
    EXPECT_EQ(file.GetNumChargedAtoms(), 0);
}

}  // namespace
}  // namespace molstruct
