#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "molstruct/model/molecule.h"
#include "support/literal_ring_search.h"
#include "support/molecule_fixtures.h"

namespace molstruct::testing {
namespace {

using Rings = std::vector<std::vector<int>>;

std::vector<int> Sorted(std::vector<int> atoms) {
    std::sort(atoms.begin(), atoms.end());
    return atoms;
}

// Every ring walks along bonds: consecutive atoms, and the last and the first, are bonded.
bool WalksAlongBonds(const std::vector<int>& ring, const std::vector<std::pair<int, int>>& bonds) {
    const auto bonded = [&](int a, int b) {
        return std::any_of(bonds.begin(), bonds.end(), [&](const auto& bond) {
            return (bond.first == a && bond.second == b) || (bond.first == b && bond.second == a);
        });
    };
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (!bonded(ring[i], ring[(i + 1) % ring.size()])) {
            return false;
        }
    }
    return true;
}

struct RingCase {
    const char* name;
    int atomCount;
    BondPairs bonds;
    Rings expected;
};

TEST(GetRings, GivesExactlyTheListedRingsInKeyOrder) {
    const std::vector<RingCase> cases = {
        {"propane", 3, {{1, 2}, {2, 3}}, {}},
        {"cyclohexane", 6, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}}, {{0, 1, 2, 3, 4, 5}}},
        {"methylcyclopropane", 4, {{1, 2}, {2, 3}, {3, 1}, {1, 4}}, {{0, 1, 2}}},
        {"spiropentane",
         5,
         {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {4, 5}, {5, 1}},
         {{0, 3, 4}, {0, 1, 2}}},
        {"naphthalene",
         10,
         {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {5, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 6}},
         {{0, 1, 2, 3, 4, 5}, {4, 6, 7, 8, 9, 5, 0, 1, 2, 3}, {4, 5, 9, 8, 7, 6}}},
        {"a bond listed twice", 2, {{1, 2}, {1, 2}}, {}},
        {"a bond from an atom to itself", 2, {{1, 2}, {2, 2}}, {{1}}},
        // Bonds that name atoms outside the list join nothing.
        {"cyclopropane with bonds to missing atoms",
         3,
         {{1, 2}, {0, 1}, {2, 3}, {3, 9}, {3, 1}, {-1, 2}},
         {{0, 1, 2}}},
    };
    for (const RingCase& c : cases) {
        CMolecule molecule;
        ParseGraph(molecule, c.atomCount, c.bonds);
        ASSERT_EQ(molecule.GetNumAtoms(), c.atomCount) << c.name;
        EXPECT_EQ(RingsOf(molecule), c.expected) << c.name;
    }
}

TEST(GetRings, OverwritesOnlyTheKeysItFills) {
    CMolecule spiro;
    ParseGraph(spiro, 5, {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {4, 5}, {5, 1}});
    Hash<int, Array<int>> rings;
    for (int key = 0; key < 5; ++key) {
        rings[key].Add(100 + key);
    }
    spiro.GetRings(rings);
    ASSERT_EQ(rings.GetCount(), 5);
    // An overwritten ring is the same array as one written into an empty map.
    Hash<int, Array<int>> fresh;
    spiro.GetRings(fresh);
    for (int key = 0; key < 2; ++key) {
        EXPECT_EQ(std::vector<int>(rings[key].begin(), rings[key].end()),
                  std::vector<int>(fresh[key].begin(), fresh[key].end()));
        EXPECT_EQ(rings[key].GetCapacity(), fresh[key].GetCapacity());
    }
    for (int key = 2; key < 5; ++key) {
        ASSERT_EQ(rings[key].GetSize(), 1);
        EXPECT_EQ(rings[key][0], 100 + key);
    }

    CMolecule noBonds;
    ParseGraph(noBonds, 3, {});
    noBonds.GetRings(rings);
    EXPECT_EQ(rings.GetCount(), 5);
    EXPECT_EQ(rings[0][0], 0);
}

// The written search never ends on this molecule: a later call walks back into atoms cut off
// after a ring closed and repeats a call that is still under way.
TEST(GetRings, ReturnsForTwoBenzothiazolesJoinedBySulfur) {
    CMolecule molecule;
    ParseGraph(molecule, 20, BisBenzothiazoleBonds(), BisBenzothiazoleSymbols());
    ASSERT_EQ(molecule.GetNumBonds(), 23);

    LiteralRingSearch literal(1000000, 2000);
    EXPECT_FALSE(literal.Run(20, ZeroBasedBonds(molecule)).ended);

    const Rings rings = RingsOf(molecule);
    Rings sets;
    for (const auto& ring : rings) {
        EXPECT_TRUE(WalksAlongBonds(ring, ZeroBasedBonds(molecule)));
        sets.push_back(Sorted(ring));
    }
    std::sort(sets.begin(), sets.end());
    const Rings expected = {
        {2, 3, 4, 5, 6, 7, 8, 9, 10},          // perimeter of the first unit
        {2, 3, 4, 9, 10},                      // its thiazole ring
        {4, 5, 6, 7, 8, 9},                    // its benzene ring
        {11, 12, 13, 14, 15, 16, 17, 18, 19},  // and the same for the second unit
        {11, 12, 13, 18, 19},
        {13, 14, 15, 16, 17, 18},
    };
    EXPECT_EQ(sets, expected);
}

// The literal search and GetRings give identical rings wherever the literal one ends.
void ExpectAgreement(CMolecule& molecule, const std::string& label, int& compared) {
    LiteralRingSearch literal(2000000, 2000);
    const LiteralOutcome reference = literal.Run(molecule.GetNumAtoms(), ZeroBasedBonds(molecule));
    const Rings rings = RingsOf(molecule);
    for (const auto& ring : rings) {
        EXPECT_TRUE(WalksAlongBonds(ring, ZeroBasedBonds(molecule))) << label;
    }
    if (reference.ended) {
        EXPECT_EQ(rings, reference.rings) << label;
        ++compared;
    }
}

// Six atoms bonded all to all but for two bonds (4-6 and 5-6): the written search would run
// for hours; GetRings ends at its step limit with the rings it found.
TEST(GetRings, ReturnsOnADenseGraph) {
    BondPairs bonds;
    for (int a = 1; a <= 6; ++a) {
        for (int b = a + 1; b <= 6; ++b) {
            if (b != 6 || a < 4) {
                bonds.emplace_back(a, b);
            }
        }
    }
    CMolecule molecule;
    ParseGraph(molecule, 6, bonds);
    const Rings rings = RingsOf(molecule);
    EXPECT_GE(rings.size(), 20u);
    std::vector<std::vector<int>> sets;
    for (const std::vector<int>& ring : rings) {
        EXPECT_TRUE(WalksAlongBonds(ring, ZeroBased(bonds)));
        sets.push_back(Sorted(ring));
    }
    std::sort(sets.begin(), sets.end());
    EXPECT_EQ(std::adjacent_find(sets.begin(), sets.end()), sets.end()) << "a ring kept twice";
}

TEST(GetRings, AgreesWithTheWrittenSearchOnFusedSystems) {
    int compared = 0;
    for (const Graph& graph : FusedSystems()) {
        CMolecule molecule;
        ParseGraph(molecule, graph.atomCount, graph.bonds);
        ExpectAgreement(molecule, graph.name, compared);
    }
    EXPECT_EQ(compared, 3);  // naphthalene, pyrene, the ladder
}

TEST(GetRings, FindsEveryRingOfTheFusedSystems) {
    // The distinct atom sets of their simple cycles; on cubane the search never meets the
    // eight-atom cycles and keeps the six faces and the sixteen six-atom cycles.
    const std::vector<std::size_t> expected = {3, 14, 10, 94, 22, 21};
    const std::vector<Graph> graphs = FusedSystems();
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        CMolecule molecule;
        ParseGraph(molecule, graphs[i].atomCount, graphs[i].bonds);
        const Rings rings = RingsOf(molecule);
        EXPECT_EQ(rings.size(), expected[i]) << graphs[i].name;
        std::vector<std::vector<int>> sets;
        for (const auto& ring : rings) {
            sets.push_back(Sorted(ring));
        }
        std::sort(sets.begin(), sets.end());
        EXPECT_EQ(std::adjacent_find(sets.begin(), sets.end()), sets.end()) << graphs[i].name;
    }
}

void ExpectAgreementOnSdFile(const std::string& name, std::size_t records, int minimumCompared) {
    const std::vector<std::wstring> molfiles = SdMolfiles(name);
    ASSERT_EQ(molfiles.size(), records);
    int compared = 0;
    for (std::size_t i = 0; i < molfiles.size(); ++i) {
        CMolecule molecule;
        molecule.ParseLines(CString(molfiles[i]));
        ASSERT_GT(molecule.GetNumAtoms(), 0) << name << " record " << i;
        ExpectAgreement(molecule, name + " record " + std::to_string(i), compared);
    }
    EXPECT_GE(compared, minimumCompared);
}

TEST(GetRings, AgreesWithTheWrittenSearchOnTheBenzodiazepineSet) {
    ExpectAgreementOnSdFile("bzr.sdf", 163, 130);
}

TEST(GetRings, AgreesWithTheWrittenSearchOnPubChemCompounds) {
    ExpectAgreementOnSdFile("pubchem.200.sdf", 200, 180);
}

// The collector keeps its storage from call to call: whatever was searched before on a thread,
// a call gives what the first call on a new thread gives.
TEST(GetRings, GivesTheSameRingsWhateverWasSearchedBefore) {
    std::vector<Graph> graphs;
    for (const Graph& graph : FusedSystems()) {
        if (std::string(graph.name) != "coronene") {
            graphs.push_back(graph);
        }
    }
    graphs.push_back({"bis-benzothiazole", 20, BisBenzothiazoleBonds()});
    graphs.push_back({"cyclohexane", 6, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}}});
    graphs.push_back({"spiropentane, an atom bonded to itself",
                      6,
                      {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {4, 5}, {5, 1}, {6, 6}}});
    graphs.push_back({"no bonds", 4, {}});
    graphs.push_back(
        {"a triangle with bonds to missing atoms", 3, {{1, 2}, {2, 3}, {3, 7}, {3, 1}}});
    std::vector<Rings> first(graphs.size());
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        std::thread([&, i] {
            CMolecule molecule;
            ParseGraph(molecule, graphs[i].atomCount, graphs[i].bonds);
            first[i] = RingsOf(molecule);
        }).join();
    }
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        order.push_back(i);
    }
    for (std::size_t i = graphs.size(); i-- > 0;) {
        order.push_back(i);
    }
    for (const std::size_t i : order) {
        CMolecule molecule;
        ParseGraph(molecule, graphs[i].atomCount, graphs[i].bonds);
        EXPECT_EQ(RingsOf(molecule), first[i]) << graphs[i].name;
    }
}

TEST(GetRings, SearchesDifferentMoleculesOnDifferentThreads) {
    const std::vector<Graph> graphs = FusedSystems();
    std::vector<Rings> alone;
    for (const Graph& graph : graphs) {
        CMolecule molecule;
        ParseGraph(molecule, graph.atomCount, graph.bonds);
        alone.push_back(RingsOf(molecule));
    }
    std::vector<std::vector<Rings>> together(graphs.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        threads.emplace_back([&, i] {
            CMolecule molecule;
            ParseGraph(molecule, graphs[i].atomCount, graphs[i].bonds);
            for (int round = 0; round < 2; ++round) {
                together[i].push_back(RingsOf(molecule));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        for (const Rings& rings : together[i]) {
            EXPECT_EQ(rings, alone[i]) << graphs[i].name;
        }
    }
}

}  // namespace
}  // namespace molstruct::testing
