#include <gtest/gtest.h>

#include <vector>

#include "molstruct/model/molecule.h"
#include "support/molecule_fixtures.h"
#include "support/recording_sink.h"

namespace molstruct::testing {
namespace {

// Whether the selection counts as connected, seen through GetFunctionalGroups: connected
// selections get the candidate names, unconnected ones the message and nothing else.
bool Connected(CMolecule& molecule, const std::vector<int>& selected) {
    for (const int index : selected) {
        molecule.SetAtomSelection(index, true);
    }
    RecordingSink sink;
    Array<CString> names;
    molecule.GetFunctionalGroups(names);
    if (names.GetSize() == 0) {
        EXPECT_EQ(sink.Texts(), std::vector<std::wstring>{L"You have chosen unconnected atoms"});
        return false;
    }
    EXPECT_TRUE(sink.Texts().empty());
    return true;
}

TEST(SelectedAtomsAreConnected, FollowsBondsBetweenSelectedAtoms) {
    struct Case {
        const char* name;
        int atomCount;
        BondPairs bonds;
        std::vector<int> selected;
        bool connected;
    };
    const std::vector<Case> cases = {
        {"two bonded atoms", 3, {{1, 2}, {2, 3}}, {0, 1}, true},
        {"two atoms joined only through an unselected one", 3, {{1, 2}, {2, 3}}, {0, 2}, false},
        {"one bonded atom and one without bonds", 3, {{1, 2}}, {0, 2}, true},
        {"an empty selection", 3, {{1, 2}}, {}, true},
        {"a ring walked all round", 4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, {0, 1, 2, 3}, true},
        {"two selected pairs", 4, {{1, 2}, {3, 4}}, {0, 1, 2, 3}, false},
        {"a selected atom whose bonds go to unselected atoms only",
         4,
         {{1, 2}, {3, 4}},
         {0, 2, 3},
         false},
        // Bonds to atoms outside the list join nothing and make no atom a key.
        {"bonds to missing atoms", 3, {{1, 9}, {9, 2}, {0, 1}, {1, 2}}, {0, 1}, true},
        {"a missing atom does not join two atoms", 2, {{1, 5}, {2, 5}}, {0, 1}, true},
    };
    for (const Case& c : cases) {
        CMolecule molecule;
        ParseGraph(molecule, c.atomCount, c.bonds);
        EXPECT_EQ(Connected(molecule, c.selected), c.connected) << c.name;
    }
}

}  // namespace
}  // namespace molstruct::testing
