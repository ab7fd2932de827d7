// Matching on a small fixture: the atom values patterns test, bonds, logic, recursion, and the
// first, all and unique forms of the search.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "molstruct/search/molecule_view.h"
#include "molstruct/search/substructure_matcher.h"
#include "support/molfile_builder.h"

namespace molstruct::testing {
namespace {

// Tyramine, Kekule: ring carbons 0-5, O 6 on atom 0, CH2 7 on atom 3, CH2 8, N 9; and a
// chloride ion 10 and a 13C methane 11 apart from it.
std::unique_ptr<CMolecule> Tyramine() {
    std::vector<AtomSpec> atoms;
    for (const wchar_t* symbol :
         {L"C", L"C", L"C", L"C", L"C", L"C", L"O", L"C", L"C", L"N", L"Cl", L"C"}) {
        atoms.push_back(AtomSpec{static_cast<double>(atoms.size()), 0.0, symbol});
    }
    const std::vector<BondSpec> bonds = {{1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 2},
                                         {6, 1, 1}, {1, 7, 1}, {4, 8, 1}, {8, 9, 1}, {9, 10, 1}};
    auto molecule = std::make_unique<CMolecule>();
    molecule->ParseLines(
        CString(Molfile(atoms, bonds, {L"M  CHG  1  11  -1", L"M  ISO  1  12  13"})));
    return molecule;
}

const MoleculeView& View() {
    static const std::unique_ptr<CMolecule> molecule = Tyramine();
    static const MoleculeView view(*molecule);
    return view;
}

int UniqueCount(const std::string& smarts) {
    return static_cast<int>(SubstructureMatcher(smarts).FindAll(View()).size());
}

struct CountCase {
    const char* smarts;
    int count;
};

class UniqueMatchCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(UniqueMatchCountTest, CountsAtomSets) {
    EXPECT_EQ(UniqueCount(GetParam().smarts), GetParam().count) << GetParam().smarts;
}

INSTANTIATE_TEST_SUITE_P(
    Atoms, UniqueMatchCountTest,
    ::testing::Values(
        // elements, aromaticity
        CountCase{"c", 6}, CountCase{"C", 3}, CountCase{"a", 6}, CountCase{"A", 6},
        CountCase{"*", 12}, CountCase{"[#6]", 9}, CountCase{"[#17]", 1}, CountCase{"Cl", 1},
        CountCase{"[Cl-]", 1}, CountCase{"[-]", 1}, CountCase{"[+0]", 11}, CountCase{"[13C]", 1},
        CountCase{"[13CH4]", 1}, CountCase{"[12C]", 0},
        // hydrogens, degree, connections, valence
        CountCase{"[H2]", 3}, CountCase{"[h1]", 5}, CountCase{"[h]", 9}, CountCase{"[h0]", 3},
        CountCase{"[D3]", 2}, CountCase{"[D]", 2}, CountCase{"[X4]", 3}, CountCase{"[X3]", 7},
        CountCase{"[v4]", 9}, CountCase{"[v3]", 1},
        // rings
        CountCase{"[R]", 6}, CountCase{"[R1]", 6}, CountCase{"[R0]", 6}, CountCase{"[r6]", 6},
        CountCase{"[r5]", 0}, CountCase{"[x2]", 6}, CountCase{"[x]", 6}, CountCase{"[x0]", 6}));

INSTANTIATE_TEST_SUITE_P(
    BondsAndLogic, UniqueMatchCountTest,
    ::testing::Values(CountCase{"cc", 6}, CountCase{"c:c", 6}, CountCase{"c=c", 0},
                      CountCase{"c-c", 0}, CountCase{"c-C", 1}, CountCase{"cC", 1},
                      CountCase{"C-C", 1}, CountCase{"*~*", 10}, CountCase{"*@*", 6},
                      CountCase{"*!@*", 4}, CountCase{"c-,:c", 6}, CountCase{"[#6]-&!@[#6]", 2},
                      CountCase{"c1ccccc1", 1}, CountCase{"c1cccc1", 0}, CountCase{"C(C)C", 0},
                      // ';' binds last, ',' before it, '&' and juxtaposition first
                      CountCase{"[c,N;H2]", 1}, CountCase{"[c,N&H2]", 7}, CountCase{"[c,NH2]", 7},
                      CountCase{"[!c;H2]", 3}, CountCase{"[!c&!C]", 3}, CountCase{"[!!c]", 6},
                      // components: the same atom never serves twice
                      CountCase{"O.N", 1}, CountCase{"C.C", 3}, CountCase{"c.c.c.c.c.c.c", 0},
                      // recursion
                      CountCase{"[$([OH]c)]", 1}, CountCase{"[C;!$(C[NH2])]", 2},
                      CountCase{"[$(c[CH2])]", 1}, CountCase{"[$(cO),$(cC)]", 2},
                      CountCase{"[$([$(C[NH2])]C)]", 1}, CountCase{"[$(*~[$(*[OH])])]c", 5},
                      // stereo marks change nothing
                      CountCase{"[C@@H2]C", 1}, CountCase{"c/C", 1}));

// Propene, CH2=CH-CH2D with the hydrogens of its methyl group as atoms (one a deuterium): bonded
// hydrogen atoms count towards H and D, and an unwritten bond is no double bond. Counts as RDKit's.
TEST(SubstructureMatcherTest, BondedHydrogensAndDefaultBonds) {
    const std::vector<AtomSpec> atoms = {{0, 0, L"C"}, {1, 0, L"C"}, {2, 0, L"C"},
                                         {3, 0, L"H"}, {3, 1, L"H"}, {3, 2, L"D"}};
    const std::vector<BondSpec> bonds = {{1, 2, 2}, {2, 3, 1}, {3, 4, 1}, {3, 5, 1}, {3, 6, 1}};
    CMolecule molecule;
    molecule.ParseLines(CString(Molfile(atoms, bonds)));
    const MoleculeView view(molecule);
    const CountCase cases[] = {{"CC", 1},     {"C=C", 1},   {"C~C", 2},   {"[CH3]", 1},
                               {"[CH2]", 1},  {"[CH1]", 1}, {"[#1]", 3},  {"[H]", 3},
                               {"[2H]", 1},   {"[CD4]", 1}, {"[CX4]", 1}, {"[CX3]", 2},
                               {"[C;v4]", 3}, {"[h]", 2},   {"[H0]", 3},  {"[D1]", 4}};
    for (const CountCase& c : cases) {
        EXPECT_EQ(SubstructureMatcher(c.smarts).FindAll(view).size(),
                  static_cast<std::size_t>(c.count))
            << c.smarts;
    }
}

TEST(SubstructureMatcherTest, AllMatchesCountEveryMappingUniqueOnesEachAtomSetOnce) {
    const SubstructureMatcher ring("c1ccccc1");
    EXPECT_EQ(ring.FindAll(View(), MatchOptions{false}).size(), 12u);  // 6 starts x 2 directions
    EXPECT_EQ(ring.FindAll(View()).size(), 1u);
    const SubstructureMatcher bond("*~*");
    EXPECT_EQ(bond.FindAll(View(), MatchOptions{false}).size(), 20u);
    EXPECT_EQ(bond.FindAll(View()).size(), 10u);
}

TEST(SubstructureMatcherTest, LimitStopsTheSearch) {
    EXPECT_EQ(SubstructureMatcher("c").FindAll(View(), MatchOptions{true, 4}).size(), 4u);
    EXPECT_EQ(SubstructureMatcher("*~*").FindAll(View(), MatchOptions{false, 3}).size(), 3u);
    EXPECT_TRUE(SubstructureMatcher("c").FindAll(View(), MatchOptions{true, 0}).empty());
}

TEST(SubstructureMatcherTest, FirstMatchMapsEachPatternAtom) {
    const std::optional<AtomMatch> match = SubstructureMatcher("[NH2]CC[c]").FindFirst(View());
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(*match, (AtomMatch{9, 8, 7, 3}));
    EXPECT_EQ(SubstructureMatcher("[OH]c").FindFirst(View()), (AtomMatch{6, 0}));
    EXPECT_FALSE(SubstructureMatcher("[Br]").FindFirst(View()).has_value());
    EXPECT_TRUE(SubstructureMatcher("Oc1ccc(CCN)cc1").HasMatch(View()));
    EXPECT_FALSE(SubstructureMatcher("Oc1ccc(CCO)cc1").HasMatch(View()));
}

TEST(SubstructureMatcherTest, EveryMatchIsAnInjectiveMappingAlongBonds) {
    const SubstructureMatcher matcher("c(O)ccc(C)c");
    const std::vector<AtomMatch> all = matcher.FindAll(View(), MatchOptions{false});
    ASSERT_EQ(all.size(), 2u);  // the ring's two directions from atom 0
    for (const AtomMatch& match : all) {
        std::vector<int> atoms = match;
        std::sort(atoms.begin(), atoms.end());
        EXPECT_EQ(std::adjacent_find(atoms.begin(), atoms.end()), atoms.end());
        for (const PatternBond& bond : matcher.Pattern().bonds) {
            EXPECT_GE(View().BondBetween(match[static_cast<std::size_t>(bond.atom1)],
                                         match[static_cast<std::size_t>(bond.atom2)]),
                      0);
        }
    }
}

}  // namespace
}  // namespace molstruct::testing
