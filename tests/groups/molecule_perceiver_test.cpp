// MoleculePerceiver against the separate entry points: one perceiver reused over every record
// of the SD files of tests/data (forwards and backwards, so that each molecule follows larger
// and smaller ones) must give exactly what GetSmallestRings, PerceiveAromaticity and
// DetectFunctionalGroups give each molecule afresh.
#include "molstruct/groups/molecule_perceiver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "molstruct/chemistry/smallest_rings.h"
#include "support/molfile_builder.h"
#include "support/sd_records.h"

namespace molstruct::testing {
namespace {

void ExpectSameGroups(const std::vector<FunctionalGroup>& actual,
                      const std::vector<FunctionalGroup>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t g = 0; g < actual.size(); ++g) {
        EXPECT_EQ(actual[g].atoms, expected[g].atoms) << "group " << g;
        EXPECT_EQ(actual[g].environment, expected[g].environment) << "group " << g;
        EXPECT_EQ(actual[g].type.Std(), expected[g].type.Std()) << "group " << g;
        EXPECT_EQ(actual[g].name.Std(), expected[g].name.Std()) << "group " << g;
    }
}

void ExpectSameAsSeparateCalls(MoleculePerceiver& perceiver, CMolecule& molecule) {
    const MoleculePerception& perception = perceiver.Perceive(molecule);
    EXPECT_EQ(perception.smallestRings, GetSmallestRings(molecule));
    EXPECT_EQ(perception.symmetrizedRings, GetSmallestRings(molecule, true));
    const AromaticityFlags aromaticity = PerceiveAromaticity(molecule);
    EXPECT_EQ(perception.aromaticity.atoms, aromaticity.atoms);
    EXPECT_EQ(perception.aromaticity.bonds, aromaticity.bonds);
    ExpectSameGroups(perception.functionalGroups, DetectFunctionalGroups(molecule));
}

TEST(MoleculePerceiverTest, ReusedPerceiverMatchesSeparateCallsOnEveryRecord) {
    std::vector<std::unique_ptr<CMolecule>> molecules;
    for (const char* file : {"bzr.sdf", "pubchem.200.sdf", "ertl_examples.sdf", "named_groups.sdf",
                             "ring_systems.sdf", "v3000_records_v3000.sdf"}) {
        for (auto& molecule : ParsedMolecules(file)) {
            molecules.push_back(std::move(molecule));
        }
    }
    ASSERT_GT(molecules.size(), 500U);
    MoleculePerceiver perceiver;
    for (auto& molecule : molecules) {
        ExpectSameAsSeparateCalls(perceiver, *molecule);
    }
    for (auto it = molecules.rbegin(); it != molecules.rend(); ++it) {
        ExpectSameAsSeparateCalls(perceiver, **it);
    }
}

// Bonds of an atom to itself, to atoms outside the list and repeated bonds; a molecule without
// bonds; then the reused perceiver on a ring again.
TEST(MoleculePerceiverTest, BrokenBondsAndEmptyMoleculesBetweenRings) {
    const std::vector<AtomSpec> ring = {{0, 0, L"C"}, {1, 0, L"C"}, {2, 0, L"N"},
                                        {2, 1, L"C"}, {1, 1, L"C"}, {0, 1, L"O"}};
    std::vector<BondSpec> bonds = {{1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 2}, {6, 1, 1},
                                   {1, 2, 1}, {3, 3, 1}, {4, 9, 2}, {0, 5, 1}, {6, 5, 2}};
    std::vector<std::unique_ptr<CMolecule>> molecules;
    for (const std::vector<BondSpec>& set :
         {bonds, std::vector<BondSpec>{},
          std::vector<BondSpec>(bonds.begin(), bonds.begin() + 6)}) {
        molecules.push_back(std::make_unique<CMolecule>());
        molecules.back()->ParseLines(CString(Molfile(ring, set, {})));
        ASSERT_EQ(molecules.back()->GetNumAtoms(), 6);
    }
    MoleculePerceiver perceiver;
    for (auto& molecule : molecules) {
        ExpectSameAsSeparateCalls(perceiver, *molecule);
    }
    EXPECT_EQ(perceiver.Perceive(*molecules[2]).smallestRings.size(), 1U);
    EXPECT_TRUE(perceiver.Perceive(*molecules[1]).smallestRings.empty());
}

TEST(MoleculePerceiverTest, PerceiveMoleculeOfAnEmptyMolecule) {
    CMolecule empty;
    const MoleculePerception perception = PerceiveMolecule(empty);
    EXPECT_TRUE(perception.smallestRings.empty());
    EXPECT_TRUE(perception.aromaticity.atoms.empty());
    EXPECT_TRUE(perception.aromaticity.bonds.empty());
    EXPECT_TRUE(perception.functionalGroups.empty());
}

}  // namespace
}  // namespace molstruct::testing
