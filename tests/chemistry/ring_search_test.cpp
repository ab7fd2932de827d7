#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "molstruct/chemistry/cycle_count.h"
#include "molstruct/chemistry/ring_search.h"
#include "support/literal_ring_search.h"
#include "support/molecule_fixtures.h"

namespace molstruct::testing {
namespace {

using ring_search::Adjacency;
using ring_search::CycleCountMethod;

std::int64_t CountBy(CycleCountMethod method, const Adjacency& adjacency) {
    return ring_search::CountDistinctCycleSetsBy(method, adjacency);
}

std::vector<std::pair<int, int>> CompleteGraph(int n) {
    std::vector<std::pair<int, int>> bonds;
    for (int a = 0; a < n; ++a) {
        for (int b = a + 1; b < n; ++b) {
            bonds.emplace_back(a, b);
        }
    }
    return bonds;
}

std::vector<std::pair<int, int>> Grid(int rows, int columns) {
    std::vector<std::pair<int, int>> bonds;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int atom = r * columns + c;
            if (c + 1 < columns) {
                bonds.emplace_back(atom, atom + 1);
            }
            if (r + 1 < rows) {
                bonds.emplace_back(atom, atom + columns);
            }
        }
    }
    return bonds;
}

TEST(Adjacency, ListsNeighboursInBondOrderAndLeavesOutMissingAtoms) {
    const Adjacency adjacency(3, {{0, 1}, {2, 0}, {0, 5}, {-1, 1}, {1, 1}, {0, 1}});
    ASSERT_EQ(adjacency.AtomCount(), 3);
    const auto list = [&](int atom) {
        const auto span = adjacency.Neighbours(atom);
        return std::vector<int>(span.begin(), span.end());
    };
    EXPECT_EQ(list(0), (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(list(1), (std::vector<int>{0, 1, 1, 0}));
    EXPECT_EQ(list(2), (std::vector<int>{0}));
}

// Naphthalene on atoms 0 to 9 and a chain from atom 9 through all atoms after it.
std::vector<std::pair<int, int>> NaphthaleneOnAChain(int atomCount) {
    std::vector<std::pair<int, int>> bonds = ZeroBased(FusedSystems()[0].bonds);
    for (int atom = 9; atom + 1 < atomCount; ++atom) {
        bonds.emplace_back(atom, atom + 1);
    }
    return bonds;
}

TEST(CycleCount, CountsDistinctAtomSetsOfSimpleCycles) {
    struct Case {
        const char* name;
        int atomCount;
        std::vector<std::pair<int, int>> bonds;
        std::int64_t expected;
    };
    const std::vector<Case> cases = {
        {"a chain", 4, {{0, 1}, {1, 2}, {2, 3}}, 0},
        {"a bond listed twice", 2, {{0, 1}, {1, 0}}, 0},
        {"two atoms bonded to themselves, one twice", 3, {{0, 0}, {1, 1}, {1, 1}, {0, 2}}, 2},
        // Four triangles, and three four-atom cycles on one set of atoms.
        {"complete graph of four atoms", 4, CompleteGraph(4), 5},
        {"two separate triangles", 6, {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}}, 2},
        {"cubane", 8, ZeroBased(FusedSystems()[4].bonds), 23},
        {"ladder of ten four-membered rings", 22, ZeroBased(LadderBonds(10)), 55},
        // Two independent cycles: three cycle sets when they share a bond, two otherwise.
        {"naphthalene", 10, ZeroBased(FusedSystems()[0].bonds), 3},
        {"bicyclobutane: the shared path is one bond",
         4,
         {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}},
         3},
        {"theta with long paths, tails, a repeated bond and a self bond",
         12,
         {{0, 1},
          {1, 2},
          {2, 3},
          {3, 4},
          {4, 5},
          {5, 0},
          {0, 6},
          {6, 7},
          {7, 3},
          {7, 8},
          {8, 9},
          {2, 10},
          {10, 2},
          {11, 11}},
         4},
        {"two triangles joined by a bond listed twice, listed first",
         6,
         {{2, 3}, {2, 3}, {0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}},
         2},
        {"spiro: two rings on one atom", 5, {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {3, 4}, {4, 0}}, 2},
        {"two rings joined by a chain",
         9,
         {{0, 1}, {1, 2}, {2, 0}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 5}, {8, 0}},
         2},
        {"a triangle and a four-membered ring joined by a two-bond chain",
         8,
         {{0, 1}, {1, 2}, {2, 0}, {1, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 4}},
         2},
        {"a ring and a triangle in separate molecules, chains on both",
         9,
         {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6}, {6, 4}, {6, 7}, {3, 8}},
         2},
        // Past 64 atoms the shape is read from lists instead of bit masks.
        {"naphthalene on a long chain", 90, NaphthaleneOnAChain(90), 3},
        {"a bond listed twice and a self bond past 64 atoms",
         70,
         {{68, 69}, {69, 68}, {67, 67}, {66, 67}},
         1},
        {"three independent cycles: the complete graph of four atoms with a tail",
         5,
         {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}, {3, 4}},
         5},
    };
    for (const Case& c : cases) {
        const Adjacency adjacency(c.atomCount, c.bonds);
        EXPECT_EQ(ring_search::CountDistinctCycleSets(adjacency), c.expected) << c.name;
        EXPECT_EQ(CountBy(CycleCountMethod::kEnumeration, adjacency), c.expected) << c.name;
    }
}

// The count from the shape, the fundamental-cycle count and Johnson's enumeration are independent;
// they must agree.
TEST(CycleCount, AllCountersAgreeOnFusedSystemsAndSdRecords) {
    std::vector<std::pair<int, std::vector<std::pair<int, int>>>> graphs;
    for (const Graph& graph : FusedSystems()) {
        graphs.emplace_back(graph.atomCount, ZeroBased(graph.bonds));
    }
    graphs.emplace_back(20, ZeroBased(BisBenzothiazoleBonds()));
    for (const char* file : {"bzr.sdf", "pubchem.200.sdf"}) {
        for (const std::wstring& molfile : SdMolfiles(file)) {
            CMolecule molecule;
            molecule.ParseLines(CString(molfile));
            graphs.emplace_back(molecule.GetNumAtoms(), ZeroBasedBonds(molecule));
        }
    }
    int counted = 0;
    int countedFromShape = 0;
    ring_search::DistinctCycleSetCounter reused;
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        const Adjacency adjacency(graphs[i].first, graphs[i].second);
        const std::int64_t combined = CountBy(CycleCountMethod::kCombination, adjacency);
        if (combined == ring_search::kDoesNotApply) {
            continue;
        }
        const std::int64_t johnson = CountBy(CycleCountMethod::kEnumeration, adjacency);
        EXPECT_EQ(combined, johnson) << "graph " << i;
        WorkBudget unlimited;
        EXPECT_EQ(reused.Count(adjacency, unlimited), johnson) << "graph " << i;
        const std::int64_t fromShape = CountBy(CycleCountMethod::kShape, adjacency);
        if (fromShape != ring_search::kDoesNotApply) {
            EXPECT_EQ(fromShape, johnson) << "graph " << i;
            ++countedFromShape;
        }
        ++counted;
    }
    EXPECT_GE(counted, 350);
    EXPECT_GE(countedFromShape, 40);  // the records with at most two independent cycles
}

TEST(CycleCount, GivesUpBeyondTheCycleLimit) {
    const Adjacency grid(36, Grid(6, 6));  // 25 independent cycles: too many to combine
    EXPECT_EQ(CountBy(CycleCountMethod::kCombination, grid), ring_search::kDoesNotApply);
    EXPECT_EQ(CountBy(CycleCountMethod::kShape, grid), ring_search::kDoesNotApply);
    EXPECT_EQ(ring_search::CountDistinctCycleSets(grid, 1000), -1);
}

// Exactly the work an unlimited count spends is enough, one unit less is not, for each way of
// counting: from the shape, among combinations of fundamental cycles, by enumeration.
TEST(CycleCount, ExactBudgetCountsAndOneUnitLessGivesUp) {
    const std::vector<std::pair<const char*, Adjacency>> graphs = {
        {"naphthalene", Adjacency(10, ZeroBased(FusedSystems()[0].bonds))},
        {"cubane", Adjacency(8, ZeroBased(FusedSystems()[4].bonds))},
        {"ladder of sixteen four-membered rings", Adjacency(34, ZeroBased(LadderBonds(16)))}};
    for (const auto& [name, adjacency] : graphs) {
        SCOPED_TRACE(name);
        ring_search::DistinctCycleSetCounter counter;
        WorkBudget unlimited;
        const std::int64_t count = counter.Count(adjacency, unlimited);
        ASSERT_GT(count, 0);

        WorkBudget exact(unlimited.Spent());
        EXPECT_EQ(counter.Count(adjacency, exact), count);
        EXPECT_FALSE(exact.Overrun());
        EXPECT_EQ(exact.Left(), 0);

        WorkBudget short_(unlimited.Spent() - 1);
        EXPECT_EQ(counter.Count(adjacency, short_), -1);
        EXPECT_TRUE(short_.Overrun());
        EXPECT_EQ(short_.Spent(), unlimited.Spent() - 1);
    }
}

// Stopping once every distinct cycle set is kept changes nothing in the result. (Coronene's
// whole walk, 42 million calls, is too long for a sanitizer build; the benchmark checks it.)
TEST(RingSearch, StoppingAtTheCycleCountKeepsTheSameRings) {
    std::vector<std::pair<std::string, Adjacency>> graphs;
    for (const Graph& graph : FusedSystems()) {
        if (std::string(graph.name) != "coronene") {
            graphs.emplace_back(graph.name, Adjacency(graph.atomCount, ZeroBased(graph.bonds)));
        }
    }
    graphs.emplace_back("bis-benzothiazole", Adjacency(20, ZeroBased(BisBenzothiazoleBonds())));
    int stoppedEarly = 0;
    for (const auto& [name, adjacency] : graphs) {
        const auto full = ring_search::SearchRings(adjacency, -1);
        const auto target = ring_search::CountDistinctCycleSets(adjacency);
        const auto early = ring_search::SearchRings(adjacency, target);
        ASSERT_EQ(early.rings.size(), full.rings.size()) << name;
        for (std::size_t i = 0; i < full.rings.size(); ++i) {
            EXPECT_EQ(early.rings[i].closingAtom, full.rings[i].closingAtom) << name;
            EXPECT_EQ(early.rings[i].atoms, full.rings[i].atoms) << name;
        }
        EXPECT_FALSE(full.stoppedEarly) << name;
        EXPECT_LE(early.steps, full.steps) << name;
        stoppedEarly += early.stoppedEarly ? 1 : 0;
    }
    EXPECT_EQ(stoppedEarly, 5);  // all but cubane, where one cycle set is never met
}

TEST(RingSearch, SkipsRepeatedCallsOnlyWhereTheWrittenSearchWouldNotEnd) {
    for (const Graph& graph : FusedSystems()) {
        const auto bonds = ZeroBased(graph.bonds);
        const Adjacency adjacency(graph.atomCount, bonds);
        LiteralRingSearch literal(1000000, 2000);
        const LiteralOutcome reference = literal.Run(graph.atomCount, bonds);
        if (reference.ended) {
            const auto mended = ring_search::SearchRings(adjacency, -1);
            EXPECT_EQ(mended.repeatsSkipped, 0) << graph.name;
            EXPECT_EQ(mended.steps, reference.steps) << graph.name;
        } else {
            const auto target = ring_search::CountDistinctCycleSets(adjacency);
            EXPECT_GT(ring_search::SearchRings(adjacency, target).repeatsSkipped, 0) << graph.name;
        }
    }
    const auto bis =
        ring_search::SearchRings(Adjacency(20, ZeroBased(BisBenzothiazoleBonds())), -1);
    EXPECT_GT(bis.repeatsSkipped, 0);
}

// Six atoms bonded all to all but for two bonds: the walk never meets all its cycle sets and
// would go on for far longer than anyone waits.
std::vector<std::pair<int, int>> NearlyComplete() {
    std::vector<std::pair<int, int>> bonds = CompleteGraph(6);
    bonds.resize(bonds.size() - 2);
    return bonds;
}

TEST(RingSearch, EndsWhenItsBudgetIsSpentWithTheRingsFoundUpToThere) {
    const Adjacency dense(6, NearlyComplete());
    const std::int64_t target = ring_search::CountDistinctCycleSets(dense);
    const auto cut = ring_search::SearchRings(dense, target, 5000);
    EXPECT_TRUE(cut.budgetSpent);
    EXPECT_FALSE(cut.stoppedEarly);
    EXPECT_EQ(cut.work, 5000);
    EXPECT_FALSE(cut.rings.empty());
    // The walk up to the cut is the walk of a longer run: its rings begin the longer run's.
    const auto longer = ring_search::SearchRings(dense, target, 50000);
    ASSERT_GT(longer.rings.size(), cut.rings.size());
    for (std::size_t i = 0; i < cut.rings.size(); ++i) {
        EXPECT_EQ(cut.rings[i].atoms, longer.rings[i].atoms) << "ring " << i;
        EXPECT_EQ(cut.rings[i].closingAtom, longer.rings[i].closingAtom) << "ring " << i;
    }
    const auto one = ring_search::SearchRings(dense, target, 1);
    EXPECT_TRUE(one.budgetSpent);
    EXPECT_TRUE(one.rings.empty());
    // Exactly the work a walk needs is enough, one unit less is not, for the early end and the
    // whole walk alike.
    const Adjacency naphthalene(10, ZeroBased(FusedSystems()[0].bonds));
    for (const std::int64_t stopAfter : {std::int64_t{3}, std::int64_t{-1}}) {
        const auto unlimited = ring_search::SearchRings(naphthalene, stopAfter);
        const auto exact = ring_search::SearchRings(naphthalene, stopAfter, unlimited.work);
        EXPECT_FALSE(exact.budgetSpent) << stopAfter;
        EXPECT_EQ(exact.work, unlimited.work) << stopAfter;
        EXPECT_EQ(exact.rings.size(), 3u) << stopAfter;
        const auto short_ = ring_search::SearchRings(naphthalene, stopAfter, unlimited.work - 1);
        EXPECT_TRUE(short_.budgetSpent) << stopAfter;
        EXPECT_LE(short_.work, unlimited.work - 1) << stopAfter;
    }
}

TEST(RingSearch, NothingToFindTakesNoSteps) {
    const Adjacency chain(3, {{0, 1}, {1, 2}});
    const auto outcome = ring_search::SearchRings(chain, 0);
    EXPECT_TRUE(outcome.rings.empty());
    EXPECT_EQ(outcome.steps, 0);

    const Adjacency empty(0, {});
    EXPECT_TRUE(ring_search::SearchRings(empty, -1).rings.empty());
    EXPECT_EQ(ring_search::CountDistinctCycleSets(empty), 0);
}

}  // namespace
}  // namespace molstruct::testing
