#include <gtest/gtest.h>

#include <vector>

#include "groups/drawn_molecule.h"
#include "molstruct/groups/candidate_names.h"
#include "molstruct/model/molecule.h"

namespace molstruct::testing {
namespace {

// A host that answers every request with one name and remembers what it was asked.
class CountingHost : public CMolecule {
  public:
    int requests = 0;
    bool lastShowAll = false;

  protected:
    void getFunctionalGroups(int, Array<CString>& names, bool showAll) override {
        ++requests;
        lastShowAll = showAll;
        names.Add(CString(L"host"));
    }
};

TEST(CandidateGroupNames, AsksTheHostOnlyForACurrentMethodWithSelectionOrShowAll) {
    struct Case {
        const char* name;
        long method;
        std::vector<int> selected;
        bool showAll;
        bool asked;
        std::vector<CString> names;  // after "kept", which was there before
    };
    const std::vector<Case> cases = {
        {"no current method", -1, {0}, true, false, {L"kept"}},
        {"nothing selected, show-all off", 3, {}, false, false, {L"kept"}},
        {"one atom selected", 3, {0}, false, true, {L"kept", L"host"}},
        {"nothing selected, show-all on", 3, {}, true, true, {L"kept", L"host"}},
        {"unconnected atoms: no names", 3, {0, 2}, false, true, {L"kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingHost host;
        ParseCorner(host);
        host.AddNewMethod(3, CString(L"method"));
        host.SetCurrentMethod(c.method);
        host.SetAtomSelection(IndexArray(c.selected), true);
        host.SetShowAllGroups(c.showAll);
        Array<CString> names;
        names.Add(CString(L"kept"));

        EXPECT_EQ(GetCandidateGroupNames(host, names), c.asked);
        ASSERT_EQ(names.GetSize(), static_cast<int>(c.names.size()));
        for (int i = 0; i < names.GetSize(); ++i) {
            EXPECT_EQ(names[i], c.names[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(host.requests, c.names.size() > 1 ? 1 : 0);
        EXPECT_EQ(host.lastShowAll, c.showAll && host.requests > 0);
    }
}

}  // namespace
}  // namespace molstruct::testing
