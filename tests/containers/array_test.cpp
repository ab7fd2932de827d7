#include "molstruct/containers/array.h"

#include <gtest/gtest.h>

#include "molstruct/platform/cstring.h"
#include "molstruct/platform/geometry.h"
#include "support/recording_sink.h"

namespace molstruct {
namespace {

std::vector<int> Items(const Array<int>& a) {
    return {a.begin(), a.end()};
}

Array<int> Of(std::initializer_list<int> values) {
    Array<int> a;
    for (const int v : values) {
        a.Add(v);
    }
    return a;
}

TEST(Array, GrowsTenSlotsAtATime) {
    Array<int> a;
    EXPECT_EQ(a.GetCapacity(), 0);
    for (int i = 0; i < 11; ++i) {
        a.Add(i);
    }
    EXPECT_EQ(a.GetCapacity(), 20);
    EXPECT_EQ(a.GetSize(), 11);
    for (int i = 11; i < 20; ++i) {
        a.Add(i);
    }
    EXPECT_EQ(a.GetCapacity(), 20);
    a.Add(20);
    EXPECT_EQ(a.GetCapacity(), 30);
    EXPECT_EQ(a[20], 20);
    EXPECT_EQ(a[0], 0);
}

TEST(Array, SizedConstructorReservesWithoutItems) {
    Array<int> a(5);
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetCapacity(), 5);
    for (int i = 0; i < 5; ++i) {
        a.Add(i);
    }
    EXPECT_EQ(a.GetCapacity(), 5);
    a.Grow(3);
    EXPECT_EQ(a.GetCapacity(), 8);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(Array, RemoveAtClosesTheGapAndIgnoresBadIndices) {
    Array<int> a = Of({10, 20, 30, 40});
    a.RemoveAt(2);
    EXPECT_EQ(Items(a), (std::vector<int>{10, 20, 40}));
    a.RemoveAt(4);
    a.RemoveAt(-1);
    a.RemoveAt(3);
    EXPECT_EQ(Items(a), (std::vector<int>{10, 20, 40}));
}

TEST(Array, RemoveAllKeepsTheBlock) {
    Array<CString> a;
    for (int i = 0; i < 15; ++i) {
        a.Add(CString(L"x"));
    }
    a.RemoveAll();
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetCapacity(), 20);
}

TEST(Array, OutOfBoundsTellsTheUserAndTouchesNothing) {
    testing::RecordingSink sink;
    Array<int> a = Of({1, 2, 3});
    a[3] = 99;  // writes into a value that belongs to no item
    EXPECT_EQ(a[3], 0);
    a[-1] = 5;
    Array<int> full(3);
    full.Add(7);
    full.Add(8);
    full.Add(9);
    full[3] = 4;
    EXPECT_EQ(Items(full), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(sink.Texts().size(), 4u);
    EXPECT_EQ(sink.Texts()[0], testing::kOutOfBounds);
    EXPECT_EQ(sink.Types()[0], MB_OK);
    a.Add(4);
    EXPECT_EQ(a[3], 4);  // the spare slot was left alone
}

TEST(Array, SortsAscendingAndDescending) {
    Array<int> a = Of({5, 1, 4, 1});
    a.Sort(true);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 1, 4, 5}));
    a.Sort(false);
    EXPECT_EQ(Items(a), (std::vector<int>{5, 4, 1, 1}));
    Array<int> one = Of({3});
    one.Sort(true);
    EXPECT_EQ(Items(one), (std::vector<int>{3}));
    Array<int> none;
    none.Sort(false);
    EXPECT_EQ(none.GetSize(), 0);
}

TEST(Array, SortMatchesTheStandardOrderOnManyInputs) {
    unsigned seed = 12345;
    for (int round = 0; round < 200; ++round) {
        std::vector<int> values(static_cast<std::size_t>(round % 37));
        for (int& v : values) {
            seed = seed * 1103515245u + 12345u;
            v = static_cast<int>((seed >> 16) % 10) - 5;
        }
        Array<int> a;
        for (const int v : values) {
            a.Add(v);
        }
        a.Sort(round % 2 == 0);
        std::vector<int> expected = values;
        if (round % 2 == 0) {
            std::sort(expected.begin(), expected.end());
        } else {
            std::sort(expected.rbegin(), expected.rend());
        }
        ASSERT_EQ(Items(a), expected) << "round " << round;
    }
}

TEST(Array, CopiesKeepCapacityGrowthAndItems) {
    Array<int> a(20);
    a.Add(1);
    a.Add(2);
    a.Add(3);
    const Array<int> copy(a);
    EXPECT_EQ(copy.GetCapacity(), 20);
    EXPECT_EQ(copy.GetSize(), 3);
    EXPECT_EQ(copy.GetGrowBy(), 10);
    EXPECT_EQ(Items(copy), Items(a));
    Array<int> assigned = Of({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
    assigned = a;
    EXPECT_EQ(assigned.GetCapacity(), 20);
    EXPECT_EQ(Items(assigned), Items(a));
    Array<int>& self = a;
    a = self;
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a.GetCapacity(), 20);
}

TEST(Array, AddOfItsOwnItemSurvivesTheRegrowth) {
    Array<CString> a;
    for (int i = 0; i < 10; ++i) {
        a.Add(CString(L"item"));
    }
    a.Add(a[0]);
    EXPECT_EQ(a[10], L"item");
    Array<CPoint> points;
    points.Add(CPoint(1, 2));
    EXPECT_EQ(points[0], CPoint(1, 2));
}

}  // namespace
}  // namespace molstruct
