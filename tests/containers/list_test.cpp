#include "molstruct/containers/list.h"

#include <gtest/gtest.h>

#include "molstruct/platform/cstring.h"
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
