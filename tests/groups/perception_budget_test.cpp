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

// The default budget stops the 150 x 150 sheet (22,500 atoms) at its full amount of work, and
// leaves every record of the shared SD files complete, far from the limit.
TEST(PerceptionBudgetTest, DefaultStopsTheLargeSheetAndNoRealMolecule) {
    const auto sheet = Honeycomb(150, 150);
    MoleculePerceiver perceiver;
    const PerceptionStatus status = perceiver.Perceive(*sheet).status;
    EXPECT_EQ(status.stopped, PerceptionStage::kSmallestRings);
    EXPECT_EQ(status.budget, kDefaultPerceptionBudget);
    EXPECT_EQ(status.work, kDefaultPerceptionBudget);
    for (const std::string file : {"bzr.sdf", "pubchem.200.sdf", "ring_systems.sdf"}) {
        const auto molecules = ParsedMolecules(file);
        for (std::size_t record = 0; record < molecules.size(); ++record) {
            const PerceptionStatus real = perceiver.Perceive(*molecules[record]).status;
            EXPECT_TRUE(real.Complete()) << file << " record " << record;
            EXPECT_LT(real.work, kDefaultPerceptionBudget / 100) << file << " record " << record;
        }
    }
}

}  // namespace
}  // namespace molstruct::testing
