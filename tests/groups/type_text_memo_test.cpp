// The memo of type texts: what was added is found with its texts while the memo grows, keys
// that differ only in length or in one word stay apart, and a full memo starts again empty.
#include "molstruct/groups/type_text_memo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace molstruct::testing {
namespace {

std::vector<std::uint64_t> KeyOf(std::uint64_t n) {
    return {n, n * 0x9E3779B97F4A7C15ULL, 7};
}

std::wstring TypeOf(std::uint64_t n) {
    return L"C(=O)N" + std::to_wstring(n);
}

TEST(TypeTextMemoTest, EntriesStayFoundWhileTheMemoGrows) {
    TypeTextMemo memo;
    const wchar_t* const name = L"amide";
    const std::uint64_t count = TypeTextMemo::kMaxEntries;  // fills it exactly
    for (std::uint64_t n = 0; n < count; ++n) {
        memo.Add(KeyOf(n), TypeOf(n), name);
    }
    for (std::uint64_t n = 0; n < count; ++n) {
        TypeTextMemo::Texts texts;
        ASSERT_TRUE(memo.Find(KeyOf(n), texts)) << n;
        EXPECT_EQ(std::wstring(texts.type), TypeOf(n)) << n;
        EXPECT_EQ(std::wstring(texts.name), std::wstring(name)) << n;
    }
    TypeTextMemo::Texts texts;
    EXPECT_FALSE(memo.Find(KeyOf(count), texts));
    std::vector<std::uint64_t> shorter = KeyOf(3);
    shorter.pop_back();
    EXPECT_FALSE(memo.Find(shorter, texts));
    std::vector<std::uint64_t> changed = KeyOf(3);
    changed[2] = 8;
    EXPECT_FALSE(memo.Find(changed, texts));
}

TEST(TypeTextMemoTest, AFullMemoStartsAgainEmpty) {
    TypeTextMemo memo;
    for (std::uint64_t n = 0; n <= TypeTextMemo::kMaxEntries; ++n) {
        memo.Add(KeyOf(n), TypeOf(n), L"");
    }
    TypeTextMemo::Texts texts;
    EXPECT_FALSE(memo.Find(KeyOf(0), texts));
    ASSERT_TRUE(memo.Find(KeyOf(TypeTextMemo::kMaxEntries), texts));
    EXPECT_EQ(std::wstring(texts.type), TypeOf(TypeTextMemo::kMaxEntries));
}

TEST(TypeTextMemoTest, EmptyTextsAndOversizedKeysAreNotKept) {
    TypeTextMemo memo;
    memo.Add(KeyOf(1), L"", L"");
    const std::vector<std::uint64_t> large(4097, 5);
    memo.Add(large, L"C", L"");
    TypeTextMemo::Texts texts;
    EXPECT_FALSE(memo.Find(KeyOf(1), texts));
    EXPECT_FALSE(memo.Find(large, texts));
    // Adding a key again keeps the first texts.
    memo.Add(KeyOf(2), L"N", L"first");
    memo.Add(KeyOf(2), L"O", L"second");
    ASSERT_TRUE(memo.Find(KeyOf(2), texts));
    EXPECT_EQ(std::wstring(texts.type), L"N");
    EXPECT_EQ(std::wstring(texts.name), L"first");
}

}  // namespace
}  // namespace molstruct::testing
