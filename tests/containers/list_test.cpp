#include "molstruct/containers/list.h"

#include <gtest/gtest.h>

#include "molstruct/model/atom.h"
#include "molstruct/platform/cstring.h"
#include "support/private_access.h"
#include "support/recording_sink.h"

namespace molstruct {
namespace {

TEST(List, AppendsAndIndexesInOrder) {
    List<CString> list;
    EXPECT_EQ(list.AddNew(), 0);
    list.GetAt(0) = L"a";
    list.Add(CString(L"b"));
    list.Add(CString(L"c"));
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetAt(0), L"a");
    EXPECT_EQ(list.GetAt(1), L"b");
    EXPECT_EQ(list.GetAt(2), L"c");
    EXPECT_EQ(list.AddNew(), 3);  // the index is rebuilt after the append
    list.GetAt(3) = L"d";
    EXPECT_EQ(list.GetAt(3), L"d");
    EXPECT_EQ(list.GetAt(0), L"a");
}

TEST(List, RemoveAllEmptiesAndStartsOver) {
    List<int> list;
    for (int i = 0; i < 5; ++i) {
        list.AddNew();
    }
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.AddNew(), 0);
}

TEST(List, AssignmentCopiesEveryItem) {
    List<int> source;
    source.Add(7);
    source.Add(8);
    List<int> target;
    for (int i = 0; i < 5; ++i) {
        target.Add(i);
    }
    target = source;
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetAt(0), 7);
    EXPECT_EQ(target.GetAt(1), 8);
    List<int>& self = target;
    target = self;
    EXPECT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetAt(1), 8);
    const List<int> copy(target);
    EXPECT_EQ(copy.GetAt(0), 7);
}

// An item that counts the live copies of itself.
struct Counted {
    static inline int live = 0;
    int value = 0;
    Counted() { ++live; }
    explicit Counted(int v) : value(v) { ++live; }
    Counted(const Counted& other) : value(other.value) { ++live; }
    Counted& operator=(const Counted& other) = default;
    ~Counted() { --live; }
};

// Emptying destroys every item, while the storage of the nodes is used again: the items of
// a list filled again are constructed afresh and destroyed with the list.
TEST(List, RefilledListConstructsFreshItems) {
    {
        List<Counted> list;
        for (int round = 0; round < 3; ++round) {
            const int count = 10 + 30 * round;  // from within the first block to past it
            for (int i = 0; i < count; ++i) {
                list.Add(Counted(round * 100 + i));
            }
            ASSERT_EQ(list.GetCount(), count);
            EXPECT_EQ(Counted::live, count);
            for (int i = 0; i < count; ++i) {
                EXPECT_EQ(list.GetAt(i).value, round * 100 + i);
            }
            list.RemoveAll();
            EXPECT_EQ(Counted::live, 0);
        }
        list.AddNew();
        list.AddNew();
        EXPECT_EQ(list.GetAt(1).value, 0);
        EXPECT_EQ(Counted::live, 2);
    }
    EXPECT_EQ(Counted::live, 0);

    // Atom assignment keeps the user number and charge of its target; a node made again in
    // the storage of an old one must take every field of its new item.
    Atom first;
    first.SetUserNumber(5);
    AtomInspector::Charge(first) = -1;
    List<Atom> atoms;
    atoms.Add(first);
    atoms.RemoveAll();
    const Atom second;
    atoms.Add(second);
    EXPECT_EQ(atoms.GetAt(0).GetUserNumber(), 0);
    EXPECT_EQ(AtomInspector::Charge(atoms.GetAt(0)), 0);
}

TEST(List, IndexOutsideTellsTheUserAndReadsNothingOutside) {
    testing::RecordingSink sink;
    List<int> list;
    list.GetAt(0) = 3;  // empty list
    list.Add(1);
    list.GetAt(1) = 4;
    list.GetAt(-1) = 5;
    EXPECT_EQ(list.GetAt(0), 1);
    EXPECT_EQ(list.GetCount(), 1);
    ASSERT_EQ(sink.Texts().size(), 3u);
    EXPECT_EQ(sink.Texts()[0], testing::kOutOfBounds);
}

}  // namespace
}  // namespace molstruct
