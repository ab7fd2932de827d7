// Hill formula, net charge and masses against published values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "chem_molecules.h"
#include "molstruct/chemistry/composition.h"
#include "molstruct/chemistry/element_masses.h"

namespace molstruct::testing {
namespace {

struct CompositionCase {
    const char* name;
    MoleculeSketch sketch;
    const wchar_t* hill;
    double exactMass;    // monoisotopic mass, u
    double averageMass;  // from the IUPAC conventional atomic weights, g/mol
};

// Exact masses as PubChem lists them, ions less their charge times the electron's mass
// (0.000549 u); average masses recomputed from the conventional weights.
const CompositionCase kCases[] = {
    {"benzene", Ring({L"C", L"C", L"C", L"C", L"C", L"C"}, {2, 1, 2, 1, 2, 1}), L"C6H6", 78.046950,
     78.114},
    {"phenol",
     {{L"C", L"C", L"C", L"C", L"C", L"C", L"O"},
      {{1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 2}, {6, 1, 1}, {1, 7, 1}}},
     L"C6H6O",
     94.041865,
     94.113},
    {"phenolate",
     {{L"C", L"C", L"C", L"C", L"C", L"C", L"O"},
      {{1, 2, 2}, {2, 3, 1}, {3, 4, 2}, {4, 5, 1}, {5, 6, 2}, {6, 1, 1}, {1, 7, 1}},
      {{7, -1}}},
     L"C6H5O-",
     93.034589,
     93.105},
    {"ethylammonium",
     {{L"C", L"C", L"N"}, {{1, 2, 1}, {2, 3, 1}}, {{3, 1}}},
     L"C2H8N+",
     46.065125,
     46.093},
    {"urea",
     {{L"C", L"O", L"N", L"N"}, {{1, 2, 2}, {1, 3, 1}, {1, 4, 1}}},
     L"CH4N2O",
     60.032363,
     60.056},
    {"chloroform",
     {{L"C", L"Cl", L"Cl", L"Cl"}, {{1, 2, 1}, {1, 3, 1}, {1, 4, 1}}},
     L"CHCl3",
     117.914383,
     119.369},
    {"hydrogen chloride, no carbon: alphabetical", {{L"Cl"}, {}}, L"ClH", 35.976678, 36.458},
    {"explicit hydrogens count as H",
     {{L"O", L"H", L"H"}, {{1, 2, 1}, {1, 3, 1}}},
     L"H2O",
     18.010565,
     18.015},
    {"sulfate, charge 2",
     {{L"S", L"O", L"O", L"O", L"O"},
      {{1, 2, 2}, {1, 3, 2}, {1, 4, 1}, {1, 5, 1}},
      {{4, -1}, {5, -1}}},
     L"O4S-2",
     95.952827,
     96.056},
    {"calcium ion", {{L"Ca"}, {}, {{1, 2}}}, L"Ca+2", 39.961494, 40.078},
};

TEST(CompositionTest, FormulaAndMassesMatchPublishedValues) {
    for (const CompositionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto molecule = Build(c.sketch);
        EXPECT_EQ(GetHillFormula(*molecule), CString(c.hill));
        EXPECT_NEAR(GetExactMass(*molecule), c.exactMass, 5e-6);
        EXPECT_NEAR(GetAverageMass(*molecule), c.averageMass, 5e-4);
    }
}

// Symbols of more than four characters (a V3000 atom type) take the general way of counting; the
// order stays ordinal with element symbols around them.
std::unique_ptr<CMolecule> LongSymbolMolecule() {
    auto molecule = std::make_unique<CMolecule>();
    molecule->ParseLines(
        CString(L"odd\n  test\n\n  0  0  0     0  0            999 V3000\n"
                L"M  V30 BEGIN CTAB\nM  V30 COUNTS 6 5 0 0 0\nM  V30 BEGIN ATOM\n"
                L"M  V30 1 C 0 0 0 0\nM  V30 2 Pseudo 1 0 0 0\nM  V30 3 Cl 2 0 0 0\n"
                L"M  V30 4 Ca 3 0 0 0 CHG=2\nM  V30 5 B 4 0 0 0\nM  V30 6 Br 5 0 0 0\n"
                L"M  V30 END ATOM\nM  V30 BEGIN BOND\nM  V30 1 1 1 2\nM  V30 2 1 1 3\n"
                L"M  V30 3 1 1 5\nM  V30 4 1 2 4\nM  V30 5 1 5 6\nM  V30 END BOND\n"
                L"M  V30 END CTAB\nM  END\n"));
    return molecule;
}

TEST(CompositionTest, CompositionEqualsTheSeparateOperations) {
    std::vector<std::pair<std::string, std::unique_ptr<CMolecule>>> molecules;
    for (const CompositionCase& c : kCases) {
        molecules.emplace_back(c.name, Build(c.sketch));
    }
    molecules.emplace_back("long symbol", LongSymbolMolecule());
    molecules.emplace_back("empty", std::make_unique<CMolecule>());
    for (auto& [name, molecule] : molecules) {
        SCOPED_TRACE(name);
        const MolecularComposition composition = GetComposition(*molecule);
        EXPECT_EQ(composition.formulaHill, GetHillFormula(*molecule));
        EXPECT_EQ(composition.exactMass, GetExactMass(*molecule));
        EXPECT_EQ(composition.averageMass, GetAverageMass(*molecule));
    }
}

TEST(CompositionTest, LongSymbolsKeepOrdinalOrder) {
    auto molecule = LongSymbolMolecule();
    ASSERT_EQ(molecule->GetNumAtoms(), 6);
    // C: three bonds, one H; B: two bonds, one H.
    EXPECT_EQ(GetHillFormula(*molecule), CString(L"CH2BBrCaClPseudo+2"));
    const double calcium = GetAverageMass(*Build({{L"Ca"}, {}, {{1, 2}}}));
    EXPECT_NEAR(GetAverageMass(*molecule) - calcium, 12.011 + 2 * 1.008 + 10.81 + 79.904 + 35.45,
                1e-9);
}

// The masses are found by a table of slots: every symbol of one or two letters finds its own
// element or none, and exactly the 103 elements up to Lr are found (D and T are isotopes of
// hydrogen, not elements).
TEST(CompositionTest, ElementMassesFoundBySymbol) {
    int found = 0;
    std::wstring symbol;
    for (wchar_t first = L'A'; first <= L'z'; ++first) {
        for (wchar_t second = L'@'; second <= L'z'; ++second) {
            symbol.assign(1, first);
            if (second != L'@') {
                symbol += second;
            }
            if (const ElementMasses* element = FindElementMasses(symbol)) {
                EXPECT_EQ(std::wstring(element->symbol), symbol);
                ++found;
            }
        }
    }
    EXPECT_EQ(found, 103);
    EXPECT_EQ(FindElementMasses(L""), nullptr);
    EXPECT_EQ(FindElementMasses(L"Cl "), nullptr);
    EXPECT_EQ(FindElementMasses(L"CL"), nullptr);
    EXPECT_EQ(FindElementMasses(L"c"), nullptr);
    ASSERT_NE(FindElementMasses(L"Lr"), nullptr);
    EXPECT_EQ(FindElementMasses(L"Lr")->average, 262.0);
}

TEST(CompositionTest, NetChargeSumsFormalCharges) {
    auto zwitterion = Build({{L"N", L"C", L"C", L"O", L"O"},
                             {{1, 2, 1}, {2, 3, 1}, {3, 4, 2}, {3, 5, 1}},
                             {{1, 1}, {5, -1}}});
    EXPECT_EQ(GetNetCharge(*zwitterion), 0);
    EXPECT_EQ(GetHillFormula(*zwitterion), CString(L"C2H5NO2"));
}

TEST(CompositionTest, UnknownSymbolsAreWrittenButWeighNothing) {
    auto molecule = Build({{L"C", L"R"}, {{1, 2, 1}}});
    EXPECT_EQ(GetHillFormula(*molecule), CString(L"CH3R"));
    EXPECT_NEAR(GetExactMass(*molecule), 12.0 + 3 * 1.00782503223, 1e-9);
}

TEST(CompositionTest, EmptyMoleculeHasEmptyFormulaAndNoMass) {
    CMolecule empty;
    EXPECT_EQ(GetHillFormula(empty), CString(L""));
    EXPECT_EQ(GetExactMass(empty), 0.0);
    EXPECT_EQ(GetAverageMass(empty), 0.0);
}

}  // namespace
}  // namespace molstruct::testing
