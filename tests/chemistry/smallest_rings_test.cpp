// The smallest set of smallest rings and its symmetrized form on fused, bridged, spiro and cage
// systems, and on malformed bond lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "chem_molecules.h"
#include "molstruct/chemistry/smallest_rings.h"
#include "support/molecule_fixtures.h"
#include "support/sd_records.h"

namespace molstruct::testing {
namespace {

std::vector<int> Repeat(int size, int count) {
    return std::vector<int>(std::size_t(count), size);
}

std::vector<int> WithFaces(std::vector<int> sizes, int size, int count) {
    sizes.insert(sizes.end(), std::size_t(count), size);
    return sizes;
}

// Every ring is a closed path over bonds of the molecule with no atom twice.
void ExpectRingsAreCycles(CMolecule& molecule, const std::vector<std::vector<int>>& rings) {
    std::set<std::pair<int, int>> bonds;
    for (int i = 0; i < molecule.GetNumBonds(); ++i) {
        const Bond& bond = molecule.GetBondAt(i);
        bonds.insert({bond.GetAtom1() - 1, bond.GetAtom2() - 1});
        bonds.insert({bond.GetAtom2() - 1, bond.GetAtom1() - 1});
    }
    for (const auto& ring : rings) {
        ASSERT_GE(ring.size(), 3U);
        EXPECT_EQ(std::set<int>(ring.begin(), ring.end()).size(), ring.size());
        for (std::size_t i = 0; i < ring.size(); ++i) {
            EXPECT_TRUE(bonds.count({ring[i], ring[(i + 1) % ring.size()]}) == 1)
                << ring[i] << "-" << ring[(i + 1) % ring.size()];
        }
    }
}

struct RingSystemCase {
    int record;
    const char* name;
    std::vector<int> smallest;
    std::vector<int> symmetrized;
};

// The smallest set has as many rings as the cycle rank. RDKit's GetSSSR differs on the cages:
// it gives the symmetrized sizes for C60 (32 rings) and cubane (6), only the five squares of
// pentaprismane and the six squares of hexaprismane (one ring short of the cycle rank), and
// the same squares as its symmetrized set there.
TEST(SmallestRingsTest, CagesAndLargeFusedSystems) {
    const RingSystemCase cases[] = {
        {0, "C60", WithFaces(Repeat(5, 12), 6, 19), WithFaces(Repeat(5, 12), 6, 20)},
        {1, "dodecahedrane", Repeat(5, 11), Repeat(5, 12)},
        {2, "pentaprismane", WithFaces(Repeat(4, 5), 5, 1), WithFaces(Repeat(4, 5), 5, 2)},
        {3, "hexaprismane", WithFaces(Repeat(4, 6), 6, 1), WithFaces(Repeat(4, 6), 6, 2)},
        {4, "cubane", Repeat(4, 5), Repeat(4, 6)},
        {5, "coronene", Repeat(6, 7), Repeat(6, 7)},
        {6, "hexabenzocoronene", Repeat(6, 13), Repeat(6, 13)},
        {7, "circumcoronene", Repeat(6, 19), Repeat(6, 19)},
        {8, "acene of 30 rings", Repeat(6, 30), Repeat(6, 30)},
        {9, "ladder of 30 rings", Repeat(4, 30), Repeat(4, 30)},
    };
    const auto molecules = ParsedMolecules("ring_systems.sdf");
    ASSERT_EQ(molecules.size(), 10U);
    SmallestRingFinder finder;
    for (const RingSystemCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMolecule& molecule = *molecules[static_cast<std::size_t>(c.record)];
        const auto smallest = finder.Find(molecule);
        EXPECT_EQ(RingSizes(smallest), c.smallest);
        ExpectRingsAreCycles(molecule, smallest);
        const auto symmetrized = finder.Find(molecule, true);
        EXPECT_EQ(RingSizes(symmetrized), c.symmetrized);
        ExpectRingsAreCycles(molecule, symmetrized);
    }
}

struct SmallCase {
    const char* name;
    MoleculeSketch sketch;
    std::vector<int> smallest;
    std::vector<int> symmetrized;
};

TEST(SmallestRingsTest, FusedBridgedAndSpiroSystems) {
    const SmallCase cases[] = {
        {"spiro[4.5]decane",
         {{L"C", L"C", L"C", L"C", L"C", L"C", L"C", L"C", L"C", L"C"},
          {{1, 2},
           {2, 3},
           {3, 4},
           {4, 5},
           {5, 1},
           {1, 6},
           {6, 7},
           {7, 8},
           {8, 9},
           {9, 10},
           {10, 1}}},
         {5, 6},
         {5, 6}},
        {"norbornane",
         {{L"C", L"C", L"C", L"C", L"C", L"C", L"C"},
          {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {1, 7}, {7, 4}}},
         {5, 5},
         {5, 5}},
        {"bicyclo[2.2.2]octane: three equal bridges",
         {{L"C", L"C", L"C", L"C", L"C", L"C", L"C", L"C"},
          {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {1, 7}, {7, 8}, {8, 4}}},
         {6, 6},
         {6, 6, 6}},
        {"biphenyl skeleton: two rings joined by a bond",
         {{L"C", L"C", L"C", L"C", L"C", L"C", L"C", L"C", L"C", L"C", L"C", L"C"},
          {{1, 2},
           {2, 3},
           {3, 4},
           {4, 5},
           {5, 6},
           {6, 1},
           {1, 7},
           {7, 8},
           {8, 9},
           {9, 10},
           {10, 11},
           {11, 12},
           {12, 7}}},
         {6, 6},
         {6, 6}},
        {"two molecules in one record",
         {{L"C", L"C", L"C", L"C", L"C", L"C"}, {{1, 2}, {2, 3}, {3, 1}, {4, 5}, {5, 6}, {6, 4}}},
         {3, 3},
         {3, 3}},
        {"chain", {{L"C", L"C", L"O"}, {{1, 2}, {2, 3}}}, {}, {}},
    };
    for (const SmallCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto molecule = Build(c.sketch);
        EXPECT_EQ(RingSizes(GetSmallestRings(*molecule)), c.smallest);
        EXPECT_EQ(RingSizes(GetSmallestRings(*molecule, true)), c.symmetrized);
        ExpectRingsAreCycles(*molecule, GetSmallestRings(*molecule, true));
    }
}

// The shared fused systems: the smallest set has the cycle rank's number of rings, all of the
// sizes a chemist counts.
TEST(SmallestRingsTest, SharedFusedSystems) {
    const std::map<std::string, std::vector<int>> expected{
        {"naphthalene", {6, 6}},   {"pyrene", {6, 6, 6, 6}},
        {"steroid", {5, 6, 6, 6}}, {"coronene", Repeat(6, 7)},
        {"cubane", Repeat(4, 5)},  {"ladder of six four-membered rings", Repeat(4, 6)},
    };
    for (const Graph& graph : FusedSystems()) {
        SCOPED_TRACE(graph.name);
        CMolecule molecule;
        ParseGraph(molecule, graph.atomCount, graph.bonds);
        const auto rings = GetSmallestRings(molecule);
        EXPECT_EQ(static_cast<int>(rings.size()),
                  static_cast<int>(graph.bonds.size()) - graph.atomCount + 1);
        ASSERT_EQ(expected.count(graph.name), 1U);
        EXPECT_EQ(RingSizes(rings), expected.at(graph.name));
        ExpectRingsAreCycles(molecule, rings);
    }
}

TEST(SmallestRingsTest, RingsAreInRingOrder) {
    auto cyclohexane = Build(
        {{L"C", L"C", L"C", L"C", L"C", L"C"}, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}}});
    const auto rings = GetSmallestRings(*cyclohexane);
    ASSERT_EQ(rings.size(), 1U);
    std::vector<int> ring = rings[0];
    std::rotate(ring.begin(), std::find(ring.begin(), ring.end(), 0), ring.end());
    if (ring[1] == 5) {
        std::reverse(ring.begin() + 1, ring.end());
    }
    EXPECT_EQ(ring, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// Repeated bonds, bonds of an atom to itself and bonds to missing atoms make no rings.
TEST(SmallestRingsTest, MalformedBondsAreSetAside) {
    auto molecule = Build(
        {{L"C", L"C", L"C"}, {{1, 2}, {2, 1}, {1, 2, 2}, {2, 2}, {2, 3}, {3, 9}, {0, 1}, {3, 1}}});
    const auto rings = GetSmallestRings(*molecule, true);
    ASSERT_EQ(rings.size(), 1U);
    EXPECT_EQ(rings[0].size(), 3U);
    CMolecule empty;
    EXPECT_TRUE(GetSmallestRings(empty).empty());
}

// A dense graph (every pair of 30 atoms bonded: 406 independent rings) ends quickly, with the
// cycle rank's number of triangles.
TEST(SmallestRingsTest, CompleteGraphEndsWithTriangles) {
    MoleculeSketch sketch;
    constexpr int kAtoms = 30;
    for (int i = 0; i < kAtoms; ++i) {
        sketch.atoms.push_back(L"C");
        for (int j = i + 1; j < kAtoms; ++j) {
            sketch.bonds.push_back({i + 1, j + 1});
        }
    }
    auto molecule = Build(sketch);
    const auto start = std::chrono::steady_clock::now();
    const auto rings = GetSmallestRings(*molecule);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(RingSizes(rings), Repeat(3, kAtoms * (kAtoms - 1) / 2 - kAtoms + 1));
    EXPECT_EQ(GetSmallestRings(*molecule, true).size(), 4060U);  // all C(30, 3) triangles
}

}  // namespace
}  // namespace molstruct::testing
