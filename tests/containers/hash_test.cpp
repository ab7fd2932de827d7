#include "molstruct/containers/hash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "molstruct/platform/cstring.h"
#include "support/recording_sink.h"

namespace molstruct {
namespace {

using IntMap = Hash<int, int>;

// Black height of a valid red-black subtree, or -1 when a rule is broken (a red node with a
// red child, unequal black heights, keys out of order).
template <typename Node>
int BlackHeight(const Node* node, const int* low, const int* high, bool allowEqual) {
    if (node == nullptr) {
        return 1;
    }
    const int key = node->m_key;
    if ((low != nullptr && (allowEqual ? key < *low : key <= *low)) ||
        (high != nullptr && (allowEqual ? key > *high : key >= *high))) {
        return -1;
    }
    if (node->m_red &&
        ((node->m_left && node->m_left->m_red) || (node->m_right && node->m_right->m_red))) {
        return -1;
    }
    const int left = BlackHeight(node->m_left, low, &key, allowEqual);
    const int right = BlackHeight(node->m_right, &key, high, allowEqual);
    if (left < 0 || right < 0 || left != right) {
        return -1;
    }
    return left + (node->m_red ? 0 : 1);
}

template <typename Map>
bool IsValidRedBlackTree(const Map& map, bool allowEqual = false) {
    const auto* root = map.GetRoot();
    return root == nullptr || (!root->m_red && BlackHeight(root, nullptr, nullptr, allowEqual) > 0);
}

std::vector<int> Keys(IntMap& map) {
    std::vector<int> keys;
    for (int i = 0; i < map.GetCount(); ++i) {
        keys.push_back(map.GetKeyAt(i));
    }
    return keys;
}

TEST(Hash, StaysBalancedForSortedAndShuffledInput) {
    IntMap ascending;
    for (int k = 1; k <= 1000; ++k) {
        ascending[k] = k * 2;
    }
    EXPECT_LE(ascending.GetHeight(), 20);
    EXPECT_TRUE(IsValidRedBlackTree(ascending));
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(ascending.GetKeyAt(i), i + 1);
        ASSERT_EQ(ascending.GetValueAt(i), 2 * (i + 1));
    }

    IntMap descending;
    for (int k = 1000; k >= 1; --k) {
        descending[k] = k;
    }
    EXPECT_LE(descending.GetHeight(), 20);
    EXPECT_TRUE(IsValidRedBlackTree(descending));

    std::vector<int> keys(20000);
    std::iota(keys.begin(), keys.end(), 0);
    std::mt19937 random(7);
    std::shuffle(keys.begin(), keys.end(), random);
    IntMap shuffled;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        shuffled[keys[i]] = -keys[i];
        ASSERT_EQ(shuffled.GetCount(), static_cast<int>(i) + 1);
    }
    EXPECT_TRUE(IsValidRedBlackTree(shuffled));
    EXPECT_LE(shuffled.GetHeight(), 2 * static_cast<int>(std::log2(20001.0)) + 1);
    // Lookups through operator[] split 4-nodes and so reshape the tree; it stays valid.
    for (const int k : keys) {
        ASSERT_EQ(shuffled[k], -k);
    }
    EXPECT_TRUE(IsValidRedBlackTree(shuffled));
    EXPECT_EQ(shuffled.GetCount(), 20000);
}

TEST(Hash, FindOrInsertCountsOnlyNewKeys) {
    IntMap map;
    EXPECT_EQ(map[4], 0);
    EXPECT_EQ(map.GetCount(), 1);
    map[4] = 9;
    EXPECT_EQ(map[4], 9);
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(Hash, RemovalIsLazyAndRevivable) {
    IntMap map;
    map[10] = 1;
    map[20] = 2;
    map[30] = 3;
    EXPECT_TRUE(map.Remove(30));
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_FALSE(map.Contains(30));
    int value = -1;
    EXPECT_FALSE(map.Lookup(30, value));
    EXPECT_EQ(value, -1);
    EXPECT_EQ(Keys(map), (std::vector<int>{10, 20}));
    int max = 0;
    EXPECT_TRUE(map.GetMaxKey(max));
    EXPECT_EQ(max, 30);  // a removed key still counts
    EXPECT_FALSE(map.Remove(30));
    EXPECT_FALSE(map.Remove(99));
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_EQ(map[30], 3);  // revived with its old value
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_TRUE(map.Lookup(30, value));
    EXPECT_EQ(value, 3);
}

TEST(Hash, RemoveAtUsesThePositionsOfTheIndexBeforeTheCall) {
    IntMap map;
    map[10] = 1;
    map[20] = 2;
    map[30] = 3;
    Array<int> positions;
    positions.Add(0);
    positions.Add(1);
    positions.Add(-1);
    positions.Add(3);
    positions.Add(0);
    EXPECT_TRUE(map.RemoveAt(positions));
    EXPECT_EQ(Keys(map), (std::vector<int>{30}));
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(Hash, CopiesTakeLiveEntriesOnly) {
    IntMap map;
    map[1] = 10;
    map[2] = 20;
    map[3] = 30;
    map.Remove(3);
    const IntMap copy(map);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_FALSE(copy.Contains(3));
    int max = 0;
    copy.GetMaxKey(max);
    EXPECT_EQ(max, 2);

    IntMap assigned;
    assigned[7] = 70;
    assigned = map;
    EXPECT_EQ(assigned.GetCount(), 2);
    EXPECT_FALSE(assigned.Contains(7));

    IntMap& self = map;
    map = self;
    EXPECT_EQ(Keys(map), (std::vector<int>{1, 2}));
    map.GetMaxKey(max);
    EXPECT_EQ(max, 2);  // the removed entry is gone after the rebuild
    EXPECT_EQ(map[2], 20);
}

TEST(Hash, MaxKeyOfAnEmptyMapIsAbsent) {
    IntMap map;
    int max = 5;
    EXPECT_FALSE(map.GetMaxKey(max));
    EXPECT_EQ(max, 5);
    map[1] = 1;
    map.RemoveAll();
    EXPECT_FALSE(map.GetMaxKey(max));
    EXPECT_EQ(map.GetCount(), 0);
}

TEST(Hash, PositionOutsideTellsTheUser) {
    testing::RecordingSink sink;
    IntMap map;
    map[1] = 1;
    map.GetValueAt(1) = 5;
    map.GetKeyAt(-1) = 5;
    EXPECT_EQ(map.GetKeyAt(0), 1);
    EXPECT_EQ(map.GetValueAt(0), 1);
    EXPECT_EQ(sink.Texts().size(), 2u);
}

TEST(Hash, StringKeysCompareOrdinally) {
    Hash<CString, int> map;
    map[CString(L"Na")] = 1;
    map[CString(L"N")] = 2;
    map[CString(L"C")] = 3;
    map[CString(L"c")] = 4;
    EXPECT_EQ(map.GetKeyAt(0), L"C");
    EXPECT_EQ(map.GetKeyAt(1), L"N");
    EXPECT_EQ(map.GetKeyAt(2), L"Na");
    EXPECT_EQ(map.GetKeyAt(3), L"c");
    EXPECT_TRUE(map.Contains(CString(L"N")));
    EXPECT_FALSE(map.Contains(CString(L"n")));
}

TEST(MultiHash, KeepsDuplicatesNewestFirst) {
    MultiHash<int, int> map;
    map[5] = 1;
    map[5] = 2;
    map[5] = 3;
    map[2] = 20;
    map[9] = 90;
    EXPECT_EQ(map.GetCount(), 5);
    EXPECT_EQ(map.GetValueAt(0), 20);
    EXPECT_EQ(map.GetValueAt(1), 3);
    EXPECT_EQ(map.GetValueAt(2), 2);
    EXPECT_EQ(map.GetValueAt(3), 1);
    EXPECT_EQ(map.GetValueAt(4), 90);
    EXPECT_FALSE(map.Remove(5));  // a multimap finds no single entry
    const MultiHash<int, int> copy(map);
    EXPECT_EQ(copy.GetCount(), 5);
    MultiHash<int, int>& self = map;
    map = self;
    EXPECT_EQ(map.GetCount(), 5);
}

TEST(MultiHash, StaysBalancedUnderManyEqualKeys) {
    MultiHash<int, int> map;
    for (int i = 0; i < 3000; ++i) {
        map[i % 3] = i;
    }
    EXPECT_TRUE(IsValidRedBlackTree(map, true));
    EXPECT_LE(map.GetHeight(), 2 * static_cast<int>(std::log2(3001.0)) + 1);
    EXPECT_EQ(map.GetValueAt(0), 2997);  // newest entry with key 0 comes first
}

}  // namespace
}  // namespace molstruct
