// The work budget shared by the smallest rings, the aromaticity and the functional groups: where
// it stops, what a stopped perception gives, and that real molecules never reach it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "molstruct/groups/molecule_perceiver.h"
#include "support/honeycomb.h"
#include "support/molfile_builder.h"
#include "support/sd_records.h"

namespace molstruct::testing {
namespace {

constexpr std::int64_t kUnlimited = PerceptionBudget::kUnlimited;

// Benzoic acid: a benzene ring (atoms 1-6) with a carboxyl group (7-9) on atom 1.
std::unique_ptr<CMolecule> BenzoicAcid() {
    std::vector<AtomSpec> atoms;
    for (const wchar_t* symbol : {L"C", L"C", L"C", L"C", L"C", L"C", L"C", L"O", L"O"}) {
        atoms.push_back(AtomSpec{static_cast<double>(atoms.size()), 0.0, symbol});
    }
    const std::vector<BondSpec> bonds{{1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 2},
                                      {6, 1, 1}, {1, 7, 1}, {7, 8, 2}, {7, 9, 1}};
    auto molecule = std::make_unique<CMolecule>();
    molecule->ParseLines(CString(Molfile(atoms, bonds)));
    return molecule;
}

int AromaticCount(const MoleculePerception& perception) {
    int count = 0;
    for (const bool aromatic : perception.aromaticity.atoms) {
        count += aromatic ? 1 : 0;
    }
    return count;
}

// The whole work of benzoic acid, and one unit less: the last stage to pay, the groups, stops.
// Each stage has its own share, so a budget that ends inside the rings stops there, and every
// stage after it gives nothing, with the flags still one per atom and bond.
TEST(PerceptionBudgetTest, ExactBoundaryAndTheStageThatStops) {
    const auto molecule = BenzoicAcid();
    MoleculePerceiver unlimited(kUnlimited);
    const PerceptionStatus full = unlimited.Perceive(*molecule).status;
    ASSERT_TRUE(full.Complete());
    ASSERT_GT(full.work, 0);

    MoleculePerceiver exact(full.work);
    const MoleculePerception& enough = exact.Perceive(*molecule);
    EXPECT_TRUE(enough.status.Complete());
    EXPECT_EQ(enough.status.work, full.work);
    EXPECT_EQ(enough.smallestRings.size(), 1U);
    EXPECT_EQ(AromaticCount(enough), 6);
    EXPECT_EQ(enough.functionalGroups.size(), 1U);

    MoleculePerceiver short_(full.work - 1);
    const MoleculePerception& cut = short_.Perceive(*molecule);
    EXPECT_EQ(cut.status.stopped, PerceptionStage::kFunctionalGroups);
    EXPECT_EQ(cut.status.budget, full.work - 1);
    EXPECT_EQ(cut.smallestRings.size(), 1U);
    EXPECT_EQ(AromaticCount(cut), 6);
    EXPECT_TRUE(cut.functionalGroups.empty());

    for (const std::int64_t units : {std::int64_t{0}, std::int64_t{-5}, std::int64_t{10}}) {
        SCOPED_TRACE(units);
        MoleculePerceiver tiny(units);
        const MoleculePerception& none = tiny.Perceive(*molecule);
        EXPECT_EQ(none.status.stopped, PerceptionStage::kSmallestRings);
        EXPECT_TRUE(none.smallestRings.empty());
        EXPECT_EQ(none.aromaticity.atoms, std::vector<bool>(9, false));
        EXPECT_EQ(none.aromaticity.bonds, std::vector<bool>(9, false));
        EXPECT_TRUE(none.functionalGroups.empty());
    }
}

// A sheet of 20 x 20 carbons has 171 hexagons (the cycle rank: 570 bonds, 400 atoms), and all
// its atoms but the two corners with one bond each are aromatic. With half the work it needs, the
// rings stop: those found are hexagons, fewer than all, and the later stages find nothing. The
// same perceiver then completes a smaller molecule: nothing of the stop stays behind.
TEST(PerceptionBudgetTest, HoneycombStopsInTheRingsAndTheNextMoleculeCompletes) {
    const auto sheet = Honeycomb(20, 20);
    ASSERT_EQ(sheet->GetNumAtoms(), 400);
    MoleculePerceiver unlimited(kUnlimited);
    const MoleculePerception& full = unlimited.Perceive(*sheet);
    ASSERT_TRUE(full.status.Complete());
    EXPECT_EQ(full.smallestRings.size(), 171U);
    EXPECT_EQ(AromaticCount(full), 398);

    MoleculePerceiver half(full.status.work / 2);
    const MoleculePerception& cut = half.Perceive(*sheet);
    EXPECT_EQ(cut.status.stopped, PerceptionStage::kSmallestRings);
    EXPECT_EQ(cut.status.work, full.status.work / 2);
    EXPECT_LT(cut.smallestRings.size(), 171U);
    for (const auto& ring : cut.smallestRings) {
        EXPECT_EQ(ring.size(), 6U);
    }
    EXPECT_EQ(AromaticCount(cut), 0);
    EXPECT_EQ(cut.aromaticity.atoms.size(), 400U);

    const auto acid = BenzoicAcid();
    const MoleculePerception& next = half.Perceive(*acid);
    EXPECT_TRUE(next.status.Complete());
    EXPECT_EQ(next.functionalGroups.size(), 1U);
}

// A ladder of two rails of rungs atoms joined atom by atom (closed into a band when closed),
// as V3000 with single bonds.
std::unique_ptr<CMolecule> Ladder(int rungs, bool closed) {
    std::wstring atoms;
    std::wstring bonds;
    int bondCount = 0;
    const auto bond = [&](int a, int b) {
        bonds += L"M  V30 " + std::to_wstring(++bondCount) + L" 1 " + std::to_wstring(a + 1) +
                 L" " + std::to_wstring(b + 1) + L"\n";
    };
    for (int i = 0; i < 2 * rungs; ++i) {
        atoms += L"M  V30 " + std::to_wstring(i + 1) + L" C " + std::to_wstring(i % rungs) + L" " +
                 std::to_wstring(i / rungs) + L" 0 0\n";
    }
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i + 1 < rungs; ++i) {
            bond(side * rungs + i, side * rungs + i + 1);
        }
        if (closed) {
            bond(side * rungs + rungs - 1, side * rungs);
        }
    }
    for (int i = 0; i < rungs; ++i) {
        bond(i, rungs + i);
    }
    const std::wstring molfile =
        L"ladder\n  test\n\n  0  0  0     0  0            999 V3000\n"
        L"M  V30 BEGIN CTAB\nM  V30 COUNTS " +
        std::to_wstring(2 * rungs) + L" " + std::to_wstring(bondCount) +
        L" 0 0 0\nM  V30 BEGIN ATOM\n" + atoms + L"M  V30 END ATOM\nM  V30 BEGIN BOND\n" + bonds +
        L"M  V30 END BOND\nM  V30 END CTAB\nM  END\n";
    auto molecule = std::make_unique<CMolecule>();
    molecule->ParseLines(CString(molfile));
    return molecule;
}

// copies separate copies of a Kekule ring system: benzene, or naphthalene (two rings sharing the
// bond of atoms 1 and 2).
std::unique_ptr<CMolecule> SeparateRingSystems(int copies, bool fused) {
    const int size = fused ? 10 : 6;
    std::vector<AtomSpec> atoms;
    std::vector<BondSpec> bonds;
    for (int copy = 0; copy < copies; ++copy) {
        const int first = copy * size + 1;
        for (int i = 0; i < size; ++i) {
            atoms.push_back(AtomSpec{1.5 * (copy % 30) + 0.1 * i, 1.5 * (copy / 30) + 0.1 * i});
        }
        for (int i = 0; i < 6; ++i) {
            bonds.push_back({first + i, first + (i + 1) % 6, 1 + i % 2});
        }
        if (fused) {
            const int chain[] = {1, 6, 7, 8, 9, 0};
            for (int i = 0; i + 1 < 6; ++i) {
                bonds.push_back({first + chain[i], first + chain[i + 1], 1 + i % 2});
            }
        }
    }
    auto molecule = std::make_unique<CMolecule>();
    molecule->ParseLines(CString(Molfile(atoms, bonds)));
    return molecule;
}

// Separate ring systems cost the same each, however many there are: four times the systems take
// about four times the work, and every atom is aromatic.
TEST(PerceptionBudgetTest, WorkGrowsInProportionToTheSeparateRingSystems) {
    MoleculePerceiver perceiver(kUnlimited);
    for (const bool fused : {false, true}) {
        SCOPED_TRACE(fused ? "naphthalenes" : "benzenes");
        const int few = fused ? 20 : 40;
        std::int64_t work[2] = {};
        for (const int i : {0, 1}) {
            const auto molecule = SeparateRingSystems(few << (2 * i), fused);
            const MoleculePerception& perception = perceiver.Perceive(*molecule);
            ASSERT_TRUE(perception.status.Complete());
            EXPECT_EQ(AromaticCount(perception), molecule->GetNumAtoms());
            work[i] = perception.status.work;
        }
        EXPECT_LT(work[1], 5 * work[0]);
    }
}

// Large graphs whose rings are all short end well within the default budget: the 150 x 150
// sheet (22,500 atoms) with its 11,026 hexagons, and a ladder of 4,000 atoms with its 1,999
// squares, where every root's search reaches atoms all along the ladder. Rings needing a search
// over the whole graph still stop: the band of two rings of 1,000 atoms finds its squares, not
// the two long rings. Every record of the shared SD files completes, far from the limit.
TEST(PerceptionBudgetTest, DefaultEndsLargeGraphsOfShortRingsAndNoRealMoleculeStops) {
    MoleculePerceiver perceiver;
    struct Case {
        const char* name;
        std::unique_ptr<CMolecule> molecule;
        std::size_t rings;
        std::size_t ringSize;
        bool complete;
    };
    Case cases[] = {
        {"sheet", Honeycomb(150, 150), 11026, 6, true},
        {"ladder", Ladder(2000, false), 1999, 4, true},
        {"band", Ladder(1000, true), 1000, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MoleculePerception& perception = perceiver.Perceive(*c.molecule);
        EXPECT_EQ(perception.status.Complete(), c.complete);
        EXPECT_EQ(perception.smallestRings.size(), c.rings);
        for (const auto& ring : perception.smallestRings) {
            ASSERT_EQ(ring.size(), c.ringSize);
        }
        if (!c.complete) {
            EXPECT_EQ(perception.status.stopped, PerceptionStage::kSmallestRings);
            EXPECT_EQ(perception.status.work, kDefaultPerceptionBudget);
        }
    }
    for (const std::string file : {"bzr.sdf", "pubchem.200.sdf", "ring_systems.sdf"}) {
        const auto molecules = ParsedMolecules(file);
        for (std::size_t record = 0; record < molecules.size(); ++record) {
            const PerceptionStatus real = perceiver.Perceive(*molecules[record]).status;
            EXPECT_TRUE(real.Complete()) << file << " record " << record;
            EXPECT_LT(real.work, kDefaultPerceptionBudget / 100) << file << " record " << record;
        }
    }
}

// The rings-only perception spends the budget as the whole one does up to the end of the rings:
// the same rings and the same stop, on every record of the data sets with the default budget and
// on the sheet with budgets that end before, inside and after its rings.
void ExpectSameRingStage(MoleculePerceiver& whole, MoleculePerceiver& ringsOnly,
                         CMolecule& molecule) {
    const MoleculePerception expected = whole.Perceive(molecule);
    const MoleculePerception& rings = ringsOnly.PerceiveRings(molecule);
    EXPECT_EQ(rings.smallestRings, expected.smallestRings);
    EXPECT_EQ(rings.symmetrizedRings, expected.symmetrizedRings);
    EXPECT_EQ(rings.status.stopped == PerceptionStage::kSmallestRings,
              expected.status.stopped == PerceptionStage::kSmallestRings);
    EXPECT_TRUE(rings.functionalGroups.empty());
}

TEST(PerceptionBudgetTest, RingsAloneMatchTheRingStageOfTheWholePerception) {
    MoleculePerceiver whole;
    MoleculePerceiver ringsOnly;
    std::size_t records = 0;
    for (const char* file : {"bzr.sdf", "pubchem.200.sdf", "ertl_examples.sdf", "named_groups.sdf",
                             "ring_systems.sdf", "v3000_records_v3000.sdf"}) {
        SCOPED_TRACE(file);
        for (const auto& molecule : ParsedMolecules(file)) {
            ExpectSameRingStage(whole, ringsOnly, *molecule);
            ++records;
        }
    }
    EXPECT_GT(records, 500U);

    const auto sheet = Honeycomb(20, 20);
    MoleculePerceiver unlimited(kUnlimited);
    const PerceptionStatus full = unlimited.Perceive(*sheet).status;
    const std::int64_t ringWork = unlimited.PerceiveRings(*sheet).status.work;
    ASSERT_LT(ringWork, full.work);
    for (const std::int64_t units : {ringWork / 3, ringWork - 1, ringWork, full.work}) {
        SCOPED_TRACE(units);
        MoleculePerceiver cutWhole(units);
        MoleculePerceiver cutRings(units);
        ExpectSameRingStage(cutWhole, cutRings, *sheet);
        EXPECT_EQ(cutRings.PerceiveRings(*sheet).status.stopped,
                  units < ringWork ? PerceptionStage::kSmallestRings : PerceptionStage::kNone);
    }
}

}  // namespace
}  // namespace molstruct::testing
