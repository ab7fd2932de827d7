#include "molstruct/io/data_items.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace molstruct::io {
namespace {

using Items = std::vector<std::pair<std::wstring, std::wstring>>;

Items Pairs(const std::vector<DataItem>& items) {
    Items out;
    for (const DataItem& item : items) {
        out.emplace_back(item.name.View(), item.value.View());
    }
    return out;
}

Items Read(std::string_view text) {
    std::vector<DataItem> items;
    ReadDataItems(text, items);
    return Pairs(items);
}

TEST(DataItems, ReadsNamesAndValuesInFileOrder) {
    const struct {
        const char* label;
        std::string text;
        Items expected;
    } cases[] = {
        {"none", "", {}},
        {"blank lines only", "\n\n", {}},
        {"one", "> <ID>\n42\n\n", {{L"ID", L"42"}}},
        {"multi-line value, CRLF",
         "> <NOTE>\r\nline 1\r\nline 2\r\n\r\n",
         {{L"NOTE", L"line 1\nline 2"}}},
        {"header with number and extra text",
         ">  <PUBCHEM_CID> (1)\n2244\n\n",
         {{L"PUBCHEM_CID", L"2244"}}},
        {"repeated name kept",
         "> <A>\n1\n\n> <B>\n2\n\n> <A>\n3\n\n",
         {{L"A", L"1"}, {L"B", L"2"}, {L"A", L"3"}}},
        {"empty value", "> <EMPTY>\n\n> <X>\ny\n\n", {{L"EMPTY", L""}, {L"X", L"y"}}},
        {"no blank line before the next header",
         "> <A>\n1\n> <B>\n2\n",
         {{L"A", L"1"}, {L"B", L"2"}}},
        {"value at the end of the text without line end", "> <A>\nlast", {{L"A", L"last"}}},
        {"lines that are no header are skipped", "junk\n>no name\n> <A>\n1\n\n", {{L"A", L"1"}}},
        {"Windows-1252 value", "> <N>\ncaf\xE9\n\n", {{L"N", L"caf\u00E9"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.text), c.expected) << c.label;
    }
}

// Repeated names out of order, and names that differ only in case or encoding: all are kept in
// file order, and the first of each name is what a JSON object holds.
TEST(DataItems, RepeatedNamesAllKeptAndFirstOfEachSelected) {
    std::vector<DataItem> items;
    ReadDataItems(
        "> <A>\n1\n\n> <B>\n2\n\n> <C>\n3\n\n> <B>\nx\n\n> <A>\ny\n\n> <a>\n4\n\n"
        "> <caf\xC3\xA9>\n5\n\n> <caf\xE9>\n6\n\n> <C>\nz\n\n> <A>\n\n",
        items);
    EXPECT_EQ(Pairs(items), (Items{{L"A", L"1"},
                                   {L"B", L"2"},
                                   {L"C", L"3"},
                                   {L"B", L"x"},
                                   {L"A", L"y"},
                                   {L"a", L"4"},
                                   {L"caf\u00E9", L"5"},
                                   {L"caf\u00E9", L"6"},
                                   {L"C", L"z"},
                                   {L"A", L""}}));
    ASSERT_NE(FindDataItem(items, CString(L"A")), nullptr);
    EXPECT_EQ(*FindDataItem(items, CString(L"A")), CString(L"1"));
    KeepFirstOfEachName(items);
    EXPECT_EQ(
        Pairs(items),
        (Items{{L"A", L"1"}, {L"B", L"2"}, {L"C", L"3"}, {L"a", L"4"}, {L"caf\u00E9", L"5"}}));
}

TEST(DataItems, FindsByName) {
    std::vector<DataItem> items;
    ReadDataItems("> <A>\n1\n\n> <B>\n2\n\n", items);
    ASSERT_NE(FindDataItem(items, CString(L"B")), nullptr);
    EXPECT_EQ(*FindDataItem(items, CString(L"B")), CString(L"2"));
    EXPECT_EQ(FindDataItem(items, CString(L"b")), nullptr);
}

}  // namespace
}  // namespace molstruct::io
