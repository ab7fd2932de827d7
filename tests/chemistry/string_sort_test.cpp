#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/exceptions.h"

namespace molstruct::testing {
namespace {

using Texts = std::vector<std::wstring>;

CStringArray ToList(const Texts& texts) {
    CStringArray list;
    for (const std::wstring& text : texts) {
        list.Add(CString(text.c_str()));
    }
    return list;
}

Texts FromList(const CStringArray& list) {
    Texts texts;
    for (int i = 0; i < list.GetSize(); ++i) {
        texts.emplace_back(list.GetAt(i).GetString());
    }
    return texts;
}

TEST(SortStringArray, SortsAscendingIgnoringCaseAndKeepsEqualEntries) {
    const std::vector<std::pair<Texts, Texts>> cases = {
        {{L"b", L"A", L"c"}, {L"A", L"b", L"c"}},
        {{L"O4", L"H2", L"S"}, {L"H2", L"O4", L"S"}},
        {{L"Na", L"N2"}, {L"N2", L"Na"}},
        {{L"ab", L"AB"}, {L"ab", L"AB"}},
        {{L"AB", L"ab", L"Ab"}, {L"AB", L"ab", L"Ab"}},
        {{L"d", L"c", L"b", L"a"}, {L"a", L"b", L"c", L"d"}},
        {{L"x"}, {L"x"}},
        {{}, {}},
    };
    for (const auto& [input, expected] : cases) {
        CStringArray list = ToList(input);
        CMolecule::SortStringArray(list);
        EXPECT_EQ(FromList(list), expected);
    }
}

// The exchange sort as first written: passes over the list, swapping neighbours that compare
// greater, until a pass swaps nothing.
Texts ExchangeSorted(Texts texts) {
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
            if (CString(texts[i].c_str()).CompareNoCase(CString(texts[i + 1].c_str())) > 0) {
                std::swap(texts[i], texts[i + 1]);
                swapped = true;
            }
        }
    }
    return texts;
}

// Many entries that differ only in letter case, so that the order of equal entries shows.
TEST(SortStringArray, GivesTheExchangeSortOrderOnLargeLists) {
    std::mt19937 random(7);
    const std::wstring letters = L"aAbBnN2Oo";
    const auto randomTexts = [&](std::size_t count) {
        Texts texts;
        for (std::size_t i = 0; i < count; ++i) {
            std::wstring text;
            for (std::size_t n = 1 + random() % 3; n > 0; --n) {
                text += letters[random() % letters.size()];
            }
            texts.push_back(text);
        }
        return texts;
    };
    const Texts small = randomTexts(600);
    CStringArray list = ToList(small);
    CMolecule::SortStringArray(list);
    EXPECT_EQ(FromList(list), ExchangeSorted(small));

    // 20,000 entries: an exchange sort needs hundreds of millions of comparisons here.
    const Texts large = randomTexts(20000);
    CStringArray big = ToList(large);
    const auto start = std::chrono::steady_clock::now();
    CMolecule::SortStringArray(big);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    Texts expected = large;
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        return CString(a.c_str()).CompareNoCase(CString(b.c_str())) < 0;
    });
    EXPECT_EQ(FromList(big), expected);
}

TEST(SortStringArray216, OrdersTheFirstTwoEntriesByElementSequence) {
    const std::vector<std::pair<Texts, Texts>> cases = {
        {{L"Cl", L"H"}, {L"H", L"Cl"}},
        {{L"H3", L"N"}, {L"N", L"H3"}},
        {{L"O2", L"Si"}, {L"Si", L"O2"}},
        {{L"Xe", L"F2"}, {L"F2", L"Xe"}},
        {{L"C", L"O2", L"B"}, {L"C", L"O2", L"B"}},
        {{L"Cl2", L"Br"}, {L"Br", L"Cl2"}},
        {{L"Xe", L"Kr"}, {L"Xe", L"Kr"}},  // both outside the sequence: equal ranks
        {{L"", L"H"}, {L"H", L""}},        // an empty entry ranks last
    };
    for (const auto& [input, expected] : cases) {
        CStringArray list = ToList(input);
        CMolecule::SortStringArray216(list);
        EXPECT_EQ(FromList(list), expected);
    }
}

TEST(SortStringArray216, FewerThanTwoEntriesRaiseTheInvalidArgumentError) {
    CStringArray one = ToList({L"H"});
    EXPECT_THROW(CMolecule::SortStringArray216(one), CInvalidArgException);
    EXPECT_EQ(FromList(one), Texts{L"H"});
    CStringArray none;
    EXPECT_THROW(CMolecule::SortStringArray216(none), CInvalidArgException);
}

}  // namespace
}  // namespace molstruct::testing
