#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "molstruct/model/molecule.h"
#include "support/molfile_builder.h"
#include "support/private_access.h"

namespace molstruct {
namespace {

using testing::AtomSpec;
using testing::BondSpec;
using testing::Molfile;

struct HydrogenCase {
    const char* name;
    std::vector<AtomSpec> atoms;
    std::vector<BondSpec> bonds;
    std::vector<std::wstring> properties;
    std::vector<int> hydrogens;
};

std::vector<AtomSpec> Ring(int count) {
    std::vector<AtomSpec> atoms;
    for (int i = 0; i < count; ++i) {
        atoms.push_back(AtomSpec{static_cast<double>(i), 0.0, L"C"});
    }
    return atoms;
}

std::vector<BondSpec> RingBonds(int count, int order, int alternate) {
    std::vector<BondSpec> bonds;
    for (int i = 1; i <= count; ++i) {
        bonds.push_back(BondSpec{i, i % count + 1, i % 2 == 1 ? order : alternate});
    }
    return bonds;
}

// Phenol with aromatic ring bonds: the hydroxyl carbon first, the oxygen last.
std::vector<AtomSpec> PhenolAtoms() {
    std::vector<AtomSpec> atoms = Ring(6);
    atoms.push_back(AtomSpec{0.0, 1.0, L"O"});
    return atoms;
}

std::vector<BondSpec> PhenolBonds() {
    std::vector<BondSpec> bonds = RingBonds(6, 4, 4);
    bonds.push_back(BondSpec{1, 7, 1});
    return bonds;
}

// Naphthalene with aromatic bonds; atoms 9 and 10 are the fused carbons.
std::vector<BondSpec> NaphthaleneBonds() {
    return {{1, 2, 4},  {2, 3, 4}, {3, 4, 4}, {4, 10, 4}, {10, 9, 4}, {9, 1, 4},
            {10, 5, 4}, {5, 6, 4}, {6, 7, 4}, {7, 8, 4},  {8, 9, 4}};
}

class HydrogensTest : public ::testing::TestWithParam<HydrogenCase> {};

TEST_P(HydrogensTest, CountsImplicitHydrogens) {
    const HydrogenCase& c = GetParam();
    CMolecule m;
    m.ParseLines(CString(Molfile(c.atoms, c.bonds, c.properties)));
    ASSERT_EQ(m.GetNumAtoms(), static_cast<int>(c.hydrogens.size()));
    for (int i = 0; i < m.GetNumAtoms(); ++i) {
        EXPECT_EQ(m.GetAtomAt(i).GetNumHydrogens(), c.hydrogens[static_cast<std::size_t>(i)])
            << "atom " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Molecules, HydrogensTest,
    ::testing::Values(
        HydrogenCase{"lone_atoms",
                     {{0, 0, L"C"}, {1, 0, L"O"}, {2, 0, L"Cl"}, {3, 0, L"Na"}},
                     {},
                     {},
                     {4, 2, 1, 0}},
        HydrogenCase{
            "ethanol", {{0, 0, L"C"}, {1, 0, L"C"}, {2, 0, L"O"}}, {{1, 2}, {2, 3}}, {}, {3, 2, 1}},
        HydrogenCase{"formaldehyde", {{0, 0, L"C"}, {1, 0, L"O"}}, {{1, 2, 2}}, {}, {2, 0}},
        HydrogenCase{"kekule_benzene", Ring(6), RingBonds(6, 1, 2), {}, {1, 1, 1, 1, 1, 1}},
        // An aromatic bond counts 1.5; the count is rounded down.
        HydrogenCase{"aromatic_benzene", Ring(6), RingBonds(6, 4, 4), {}, {1, 1, 1, 1, 1, 1}},
        HydrogenCase{"aromatic_phenol", PhenolAtoms(), PhenolBonds(), {}, {0, 1, 1, 1, 1, 1, 1}},
        HydrogenCase{"pyridine",
                     {{0, 0, L"N"}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
                     RingBonds(6, 4, 4),
                     {},
                     {0, 1, 1, 1, 1, 1}},
        HydrogenCase{
            "naphthalene", Ring(10), NaphthaleneBonds(), {}, {1, 1, 1, 1, 1, 1, 1, 1, 0, 0}},
        HydrogenCase{"lone_aromatic_bond", Ring(2), {{1, 2, 4}}, {}, {2, 2}},
        HydrogenCase{"aromatic_ammonium",
                     {{0, 0, L"N"}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}},
                     RingBonds(6, 4, 4),
                     {L"M  CHG  1   1   1"},
                     {1, 1, 1, 1, 1, 1}},
        HydrogenCase{"sulfur_dioxide",
                     {{0, 0, L"S"}, {1, 0, L"O"}, {2, 0, L"O"}},
                     {{1, 2, 2}, {1, 3, 2}},
                     {},
                     {0, 0, 0}},
        HydrogenCase{"ammonium_and_hydroxide",
                     {{0, 0, L"N"}, {1, 0, L"O"}},
                     {},
                     {L"M  CHG  2   1   1   2  -1"},
                     {4, 1}},
        HydrogenCase{"doublet_radical",
                     {{0, 0, L"C"}, {1, 0, L"C"}, {2, 0, L"C"}, {3, 0, L"C"}},
                     {{1, 2}, {1, 3}, {1, 4}},
                     {L"M  RAD  1   1   2"},
                     {0, 3, 3, 3}},
        // Boron and carbon count electrons: a charge on carbon leaves three bonds, a boron
        // anion has four and a cation two; N+ and O- gain and lose one.
        HydrogenCase{"charged_boron_and_carbon",
                     {{0, 0, L"C"}, {1, 0, L"C"}, {2, 0, L"C"}, {3, 0, L"B"}, {4, 0, L"B"}},
                     {},
                     {L"M  CHG  5   1   1   2  -1   3   2   4  -1   5   1"},
                     {3, 3, 2, 4, 2}},
        HydrogenCase{"charged_carbon_with_bonds",
                     {{0, 0, L"C"}, {1, 0, L"C"}, {2, 0, L"C"}},
                     {{1, 2}, {1, 3}},
                     {L"M  CHG  1   1   1"},
                     {1, 3, 3}},
        // Valence 15 is no valence at all, charged or not.
        HydrogenCase{"zero_valence",
                     {{0, 0, L"C", 0, 15}, {1, 0, L"N", 3, 15}, {2, 0, L"O"}},
                     {{1, 3}},
                     {},
                     {0, 0, 1}},
        HydrogenCase{"valence_field",
                     {{0, 0, L"N", 0, 5}, {1, 0, L"C"}, {2, 0, L"C"}, {3, 0, L"C"}},
                     {{1, 2}, {1, 3}, {1, 4}},
                     {},
                     {2, 3, 3, 3}},
        HydrogenCase{"explicit_hydrogens",
                     {{0, 0, L"C"}, {1, 0, L"H"}, {2, 0, L"H"}},
                     {{1, 2}, {1, 3}},
                     {},
                     {2, 0, 0}},
        // Bonds to atoms that do not exist add nothing to any atom.
        HydrogenCase{"dangling_bonds",
                     {{0, 0, L"C"}, {1, 0, L"C"}},
                     {{1, 2}, {0, 0, 2}, {99, 100, 3}, {-5, -6, 1}},
                     {},
                     {3, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HydrogensTest, AromaticPhenolHasTheFormulaAndWeightOfPhenol) {
    CMolecule m;
    m.ParseLines(CString(Molfile(PhenolAtoms(), PhenolBonds())));
    EXPECT_EQ(std::wstring(m.GetFormula().GetString()), L"C6H6O");
    EXPECT_NEAR(m.GetMolWt(), 6 * 12.01 + 6 * 1.008 + 16.0, 1e-9);
}

TEST(HydrogensTest, OtherElementsKeepTheirCount) {
    CMolecule m;
    m.ParseLines(CString(Molfile({{0, 0, L"Si"}, {1, 0, L"C"}}, {{1, 2}})));
    m.GetAtomAt(0).SetNumHydrogens(5);
    MoleculeInspector::CalcHydrogens(m);
    EXPECT_EQ(m.GetAtomAt(0).GetNumHydrogens(), 5);
    EXPECT_EQ(m.GetAtomAt(1).GetNumHydrogens(), 3);
}

TEST(HydrogensTest, ExtremeFieldsSaturate) {
    CMolecule m;
    m.ParseLines(CString(Molfile({{0, 0, L"N"}}, {})));
    Atom& atom = m.GetAtomAt(0);
    AtomInspector::Valence(atom) = 2147483647;
    AtomInspector::Charge(atom) = 2147483647;
    MoleculeInspector::CalcHydrogens(m);
    EXPECT_EQ(atom.GetNumHydrogens(), 32767);
    AtomInspector::Radical(atom) = 2147483647;
    AtomInspector::Charge(atom) = -2147483647 - 1;
    MoleculeInspector::CalcHydrogens(m);
    EXPECT_EQ(atom.GetNumHydrogens(), 0);
}

}  // namespace
}  // namespace molstruct
