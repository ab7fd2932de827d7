#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "molstruct/model/molecule.h"
#include "support/molecule_fixtures.h"

namespace molstruct::testing {
namespace {

using Rings = std::vector<std::vector<int>>;

// Sets the process-wide budget for one test and puts the default back afterwards.
class BudgetScope {
  public:
    explicit BudgetScope(std::int64_t units) { CMolecule::SetRingSearchBudget(units); }
    ~BudgetScope() { CMolecule::SetRingSearchBudget(CMolecule::kDefaultRingSearchBudget); }
    BudgetScope(const BudgetScope&) = delete;
    BudgetScope& operator=(const BudgetScope&) = delete;
};

struct Record {
    std::string name;
    std::wstring molfile;
};

// tests/data/ring_systems.sdf (made by make_ring_systems.py): cages, large fused systems and
// long chains of rings.
std::vector<Record> RingSystems() {
    std::vector<Record> records;
    for (const std::wstring& molfile : SdMolfiles("ring_systems.sdf")) {
        const std::wstring name = molfile.substr(0, molfile.find(L'\n'));
        records.push_back({std::string(name.begin(), name.end()), molfile});
    }
    return records;
}

// Rings are simple cycles along bonds, each atom set once.
void ExpectDistinctCyclesAlongBonds(CMolecule& molecule, const Rings& rings,
                                    const std::string& name) {
    const auto bonds = ZeroBasedBonds(molecule);
    const auto bonded = [&](int a, int b) {
        return std::any_of(bonds.begin(), bonds.end(), [&](const auto& bond) {
            return (bond.first == a && bond.second == b) || (bond.first == b && bond.second == a);
        });
    };
    std::vector<std::vector<int>> sets;
    for (const auto& ring : rings) {
        ASSERT_GE(ring.size(), 3u) << name;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            ASSERT_TRUE(bonded(ring[i], ring[(i + 1) % ring.size()])) << name;
        }
        std::vector<int> set = ring;
        std::sort(set.begin(), set.end());
        ASSERT_EQ(std::adjacent_find(set.begin(), set.end()), set.end()) << name;
        sets.push_back(set);
    }
    std::sort(sets.begin(), sets.end());
    EXPECT_EQ(std::adjacent_find(sets.begin(), sets.end()), sets.end()) << name << ": kept twice";
}

// With the default budget, C60 is cut: every unit of the budget is spent, the status says so,
// and the rings found up to there are genuine rings.
TEST(RingBudget, CutsFullereneAtTheDefaultBudget) {
    const Record c60 = RingSystems().at(0);
    ASSERT_EQ(c60.name, "fullerene C60");
    CMolecule molecule;
    molecule.ParseLines(CString(c60.molfile));
    ASSERT_EQ(molecule.GetNumBonds(), 90);
    const Rings rings = RingsOf(molecule);
    const CMolecule::RingSearchStatus status = CMolecule::GetLastRingSearchStatus();
    EXPECT_FALSE(status.complete);
    EXPECT_FALSE(CMolecule::AreLastRingsComplete());
    EXPECT_EQ(status.budget, CMolecule::kDefaultRingSearchBudget);
    EXPECT_EQ(status.work, status.budget);
    EXPECT_GT(rings.size(), 1000u);
    ExpectDistinctCyclesAlongBonds(molecule, rings, c60.name);
}

// Which searches end within a budget is a property of the molecule, not of the machine: the
// same on every run. Small cages end; C60, dodecahedrane, the large fused systems and the long
// chains of rings are cut.
TEST(RingBudget, EndsOrCutsEachRingSystemAlike) {
    const BudgetScope budget(2000000);
    struct Expected {
        const char* name;
        bool complete;
        std::size_t rings;  // for a complete search
    };
    const std::vector<Expected> expected = {
        {"fullerene C60", false, 0},
        {"dodecahedrane", false, 0},
        {"pentaprismane", true, 48},
        {"hexaprismane", false, 0},
        {"cubane", true, 23},
        {"coronene", false, 0},
        {"hexabenzocoronene", false, 0},
        {"circumcoronene", false, 0},
        {"acene of 30 rings", false, 0},
        {"ladder of 30 four-membered rings", false, 0},
    };
    const std::vector<Record> records = RingSystems();
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_EQ(records[i].name, expected[i].name);
        CMolecule molecule;
        molecule.ParseLines(CString(records[i].molfile));
        const Rings first = RingsOf(molecule);
        const CMolecule::RingSearchStatus status = CMolecule::GetLastRingSearchStatus();
        EXPECT_EQ(status.complete, expected[i].complete) << records[i].name;
        EXPECT_LE(status.work, 2000000) << records[i].name;
        if (expected[i].complete) {
            EXPECT_EQ(first.size(), expected[i].rings) << records[i].name;
        } else {
            EXPECT_EQ(status.work, 2000000) << records[i].name;
            EXPECT_FALSE(first.empty()) << records[i].name;
        }
        ExpectDistinctCyclesAlongBonds(molecule, first, records[i].name);
        EXPECT_EQ(RingsOf(molecule), first) << records[i].name << ": not repeatable";
    }
}

// Below the budget nothing changes: the fused systems of the other ring tests, coronene among
// them, and every record of the shared SD files end complete with the default budget.
TEST(RingBudget, LeavesEveryOrdinaryMoleculeComplete) {
    for (const Graph& graph : FusedSystems()) {
        CMolecule molecule;
        ParseGraph(molecule, graph.atomCount, graph.bonds);
        RingsOf(molecule);
        EXPECT_TRUE(CMolecule::AreLastRingsComplete()) << graph.name;
    }
    for (const char* file : {"bzr.sdf", "pubchem.200.sdf"}) {
        int record = 0;
        for (const std::wstring& molfile : SdMolfiles(file)) {
            CMolecule molecule;
            molecule.ParseLines(CString(molfile));
            RingsOf(molecule);
            const CMolecule::RingSearchStatus status = CMolecule::GetLastRingSearchStatus();
            EXPECT_TRUE(status.complete) << file << " record " << record;
            EXPECT_LT(status.work, status.budget / 10) << file << " record " << record;
            ++record;
        }
    }
}

// A budget that does not even pay for reading the bonds finds nothing and leaves the host's
// map alone; a budget below 0 counts as 0.
TEST(RingBudget, TooSmallABudgetFindsNothing) {
    CMolecule molecule;
    ParseGraph(molecule, 6, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}});
    Hash<int, Array<int>> rings;
    rings[7].Add(42);
    for (const std::int64_t units : {std::int64_t{-5}, std::int64_t{6 + 2 * 6 - 1}}) {
        const BudgetScope budget(units);
        EXPECT_EQ(CMolecule::GetRingSearchBudget(), std::max<std::int64_t>(units, 0));
        molecule.GetRings(rings);
        EXPECT_FALSE(CMolecule::AreLastRingsComplete()) << units;
        ASSERT_EQ(rings.GetCount(), 1) << units;
        EXPECT_EQ(rings.GetKeyAt(0), 7) << units;
    }
    EXPECT_EQ(CMolecule::GetRingSearchBudget(), CMolecule::kDefaultRingSearchBudget);
    molecule.GetRings(rings);
    EXPECT_TRUE(CMolecule::AreLastRingsComplete());
    ASSERT_EQ(rings.GetCount(), 2);
    EXPECT_EQ(rings.GetValueAt(0).GetSize(), 6);
}

// The count of cycle sets may spend half of what is left after reading, so twice the work a
// complete search reports is always enough for it, with the same rings.
TEST(RingBudget, CompletesWithTwiceTheWorkItReports) {
    const std::vector<Graph> graphs = {
        FusedSystems()[0], FusedSystems()[3], FusedSystems()[4], {"three lone atoms", 3, {}}};
    for (const Graph& graph : graphs) {
        CMolecule molecule;
        ParseGraph(molecule, graph.atomCount, graph.bonds);
        const Rings full = RingsOf(molecule);
        const std::int64_t work = CMolecule::GetLastRingSearchStatus().work;
        ASSERT_TRUE(CMolecule::AreLastRingsComplete()) << graph.name;
        const BudgetScope budget(2 * work);
        EXPECT_EQ(RingsOf(molecule), full) << graph.name;
        EXPECT_TRUE(CMolecule::AreLastRingsComplete()) << graph.name;
        EXPECT_EQ(CMolecule::GetLastRingSearchStatus().work, work) << graph.name;
    }
}

// The status is the calling thread's: a cut search on one thread leaves another's complete.
TEST(RingBudget, KeepsTheStatusPerThread) {
    CMolecule ring;
    ParseGraph(ring, 3, {{1, 2}, {2, 3}, {3, 1}});
    RingsOf(ring);
    ASSERT_TRUE(CMolecule::AreLastRingsComplete());
    bool otherComplete = true;
    std::thread([&] {
        const Record c60 = RingSystems().at(0);
        CMolecule molecule;
        molecule.ParseLines(CString(c60.molfile));
        const BudgetScope budget(10000);
        RingsOf(molecule);
        otherComplete = CMolecule::AreLastRingsComplete();
    }).join();
    EXPECT_FALSE(otherComplete);
    EXPECT_TRUE(CMolecule::AreLastRingsComplete());
}

}  // namespace
}  // namespace molstruct::testing
