#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "molstruct/model/molecule.h"
#include "support/molecule_fixtures.h"

namespace molstruct::testing {
namespace {

struct FormulaCase {
    const char* name;
    std::vector<const wchar_t*> symbols;
    std::vector<short> implicitHydrogens;  // per atom; the parser's counts are replaced
    const wchar_t* formula;
    double weight;
};

// A molecule of unbonded atoms with the given symbols and implicit hydrogen counts.
void Build(CMolecule& molecule, const FormulaCase& c) {
    ParseGraph(molecule, static_cast<int>(c.symbols.size()), {}, c.symbols);
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        molecule.GetAtomAt(i).SetNumHydrogens(c.implicitHydrogens[static_cast<std::size_t>(i)]);
    }
}

constexpr double kC = 12.01;
constexpr double kH = 1.008;
constexpr double kO = 16.0;

TEST(Formula, OrdersMetalsThenCarbonAndHydrogenThenTheRest) {
    const std::vector<FormulaCase> cases = {
        {"ethanol", {L"C", L"C", L"O"}, {3, 2, 1}, L"C2H6O", 2 * kC + 6 * kH + kO},
        {"methane", {L"C"}, {4}, L"CH4", kC + 4 * kH},
        {"water, explicit hydrogens", {L"H", L"O", L"H"}, {0, 0, 0}, L"H2O", 2 * kH + kO},
        {"water, implicit hydrogens", {L"O"}, {2}, L"H2O", 2 * kH + kO},
        {"ammonia", {L"N"}, {3}, L"NH3", 3 * kH + 14.01},
        {"hydrogen chloride", {L"Cl"}, {1}, L"HCl", kH + 35.45},
        {"silicon dioxide", {L"Si", L"O", L"O"}, {0, 0, 0}, L"SiO2", 28.09 + 2 * kO},
        {"sulfur hexafluoride",
         {L"S", L"F", L"F", L"F", L"F", L"F", L"F"},
         {0, 0, 0, 0, 0, 0, 0},
         L"SF6",
         6 * 19.0 + 32.07},
        {"sulfuric acid",
         {L"S", L"O", L"O", L"O", L"O"},
         {0, 1, 1, 0, 0},
         L"H2O4S",
         2 * kH + 4 * kO + 32.07},
        {"sodium acetate",
         {L"C", L"C", L"O", L"O", L"Na"},
         {3, 0, 0, 0, 0},
         L"NaC2H3O2",
         2 * kC + 3 * kH + 22.99 + 2 * kO},
        {"two metals", {L"Na", L"K", L"Na"}, {0, 0, 0}, L"KNa2", 39.1 + 2 * 22.99},
        {"an unknown symbol counts as a metal and weighs nothing",
         {L"C", L"R"},
         {3, 0},
         L"RCH3",
         kC + 3 * kH},
        {"carbon without hydrogen",
         {L"C", L"C", L"C", L"C", L"C", L"C"},
         {0, 0, 0, 0, 0, 0},
         L"C6",
         6 * kC},
        // A negative count is no hydrogen in the formula but is weighed unchanged.
        {"a negative hydrogen count", {L"C"}, {-1}, L"C", kC - kH},
    };
    for (const FormulaCase& c : cases) {
        CMolecule molecule;
        Build(molecule, c);
        EXPECT_EQ(std::wstring(molecule.GetFormula().GetString()), c.formula) << c.name;
        EXPECT_NEAR(molecule.GetMolWt(), c.weight, 1e-9) << c.name;
    }
}

TEST(Formula, EmptyMoleculeHasNoFormulaAndNoWeight) {
    CMolecule molecule;
    EXPECT_TRUE(molecule.GetFormula().IsEmpty());
    EXPECT_EQ(molecule.GetMolWt(), 0.0);
}

// The weight is summed in ascending symbol order (C, H, O), so it is exactly that double.
TEST(Formula, WeightIsSummedInAscendingSymbolOrder) {
    CMolecule molecule;
    Build(molecule, {"ethanol", {L"O", L"C", L"C"}, {1, 3, 2}, L"", 0.0});
    const double expected = (0.0 + kC * 2) + kH * 6 + kO * 1;
    EXPECT_EQ(molecule.GetMolWt(), expected);
}

// Hydrogens come from the parser's own count when nothing replaces them.
TEST(Formula, UsesTheImplicitHydrogensOfTheParsedMolecule) {
    CMolecule ethanol;
    ParseGraph(ethanol, 3, {{1, 2}, {2, 3}}, {L"C", L"C", L"O"});
    EXPECT_EQ(std::wstring(ethanol.GetFormula().GetString()), L"C2H6O");
}

}  // namespace
}  // namespace molstruct::testing
