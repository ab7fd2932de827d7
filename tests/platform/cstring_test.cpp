#include "molstruct/platform/cstring.h"

#include <gtest/gtest.h>

#include "molstruct/platform/exceptions.h"
#include "molstruct/platform/string_array.h"

namespace molstruct {
namespace {

TEST(CString, FormatTakesWideStringsForPercentS) {
    CString s;
    s.Format(L"%s%d", L"Na", 2);
    EXPECT_EQ(s, L"Na2");
    s.Format(L"Error compressing:  %d\n", -8);
    EXPECT_EQ(s, L"Error compressing:  -8\n");
    s.Format(L"[%5.2f|%-3s|%c|%%]", 3.14159, L"ab", L'x');
    EXPECT_EQ(s, L"[ 3.14|ab |x|%]");
    s.AppendFormat(L"%ls", L"!");
    EXPECT_EQ(s, L"[ 3.14|ab |x|%]!");
}

TEST(CString, FormatGrowsForLongResults) {
    const CString piece(L'a', 1000);
    CString s;
    s.Format(L"%s-%s", piece.GetString(), piece.GetString());
    EXPECT_EQ(s.GetLength(), 2001);
}

TEST(CString, IndexOutsideRaisesInvalidArgument) {
    const CString s(L"Cl");
    EXPECT_EQ(s.GetAt(1), L'l');
    EXPECT_THROW(s.GetAt(2), CInvalidArgException);
    EXPECT_THROW(s.GetAt(-1), CInvalidArgException);
    EXPECT_THROW(CString().GetAt(0), CInvalidArgException);
    EXPECT_THROW(CString(L"x").SetAt(1, L'y'), std::invalid_argument);
}

TEST(CString, CutsAndSearches) {
    const CString s(L"M  CHG  2");
    EXPECT_EQ(s.Mid(3, 3), L"CHG");
    EXPECT_EQ(s.Mid(7), L" 2");
    EXPECT_EQ(s.Mid(20, 3), L"");
    EXPECT_EQ(s.Mid(7, 50), L" 2");
    EXPECT_EQ(s.Left(1), L"M");
    EXPECT_EQ(s.Right(2), L" 2");
    EXPECT_EQ(s.Find(L"CHG"), 3);
    EXPECT_EQ(s.Find(L'Z'), -1);
    EXPECT_EQ(s.Find(L' ', 4), 6);
}

TEST(CString, EditsInPlace) {
    CString s(L" C l \r");
    EXPECT_EQ(CString(s).TrimRight(), L" C l");
    EXPECT_EQ(s.Remove(L' '), 3);
    EXPECT_EQ(s, L"Cl\r");
    CString dots(L"1.5.2");
    EXPECT_EQ(dots.Replace(L".", L",,"), 2);
    EXPECT_EQ(dots, L"1,,5,,2");
    EXPECT_EQ(CString(L"MeNd").MakeUpper(), L"MEND");
}

TEST(CString, ComparesOrdinallyOrByLowerCase) {
    EXPECT_LT(CString(L"B"), CString(L"a"));  // ordinal: upper case first
    EXPECT_LT(CString(L"N2").CompareNoCase(L"Na"), 0);
    EXPECT_EQ(CString(L"ab").CompareNoCase(L"AB"), 0);
    EXPECT_GT(CString(L"b").CompareNoCase(L"A"), 0);
    EXPECT_EQ(CString(L"x").Compare(L"x"), 0);
}

TEST(CString, NarrowTextIsWidenedFromTheCodePage) {
    EXPECT_EQ(CString("\x80"
                      "C"),
              L"\u20AC"
              L"C");
}

TEST(CStringArray, IndexOutsideRaisesInvalidArgument) {
    CStringArray list;
    list.Add(CString(L"a"));
    list.Add(CString(L"b"));
    EXPECT_EQ(list.GetAt(1), L"b");
    EXPECT_THROW(list.GetAt(2), CInvalidArgException);
    EXPECT_THROW(list.SetAt(-1, CString(L"x")), CInvalidArgException);
    list.RemoveAt(0);
    EXPECT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list[0], L"b");
}

}  // namespace
}  // namespace molstruct
