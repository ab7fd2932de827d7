#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/model/periodic_table.h"
#include "support/molecule_fixtures.h"

namespace molstruct::testing {
namespace {

// Unbonded atoms of the given symbols, without implicit hydrogens.
void BuildAtoms(CMolecule& molecule, const std::vector<const wchar_t*>& symbols) {
    ParseGraph(molecule, static_cast<int>(symbols.size()), {}, symbols);
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        molecule.GetAtomAt(i).SetNumHydrogens(0);
    }
}

std::wstring FormulaOf(const std::vector<const wchar_t*>& symbols) {
    CMolecule molecule;
    BuildAtoms(molecule, symbols);
    return molecule.GetFormula().GetString();
}

// Entries are counted however the atoms are spread, and sorted as the entry texts say: metals
// and the other elements case-insensitively (digits before letters), two others by the
// element sequence.
TEST(FormulaEntries, CountsSpreadAtomsAndSortsTheEntryTexts) {
    struct Case {
        const char* name;
        std::vector<const wchar_t*> symbols;
        const wchar_t* formula;
    };
    const std::vector<Case> cases = {
        {"interleaved symbols", {L"O", L"C", L"N", L"C", L"O", L"C", L"N", L"C"}, L"C4N2O2"},
        {"three others in case-insensitive order", {L"S", L"Br", L"N", L"N"}, L"BrN2S"},
        {"two others in element-sequence order", {L"Cl", L"P", L"Cl", L"Cl"}, L"PCl3"},
        {"ten or more: the count text sorts, not the number",
         {L"Na", L"K", L"K", L"K", L"K", L"K", L"K", L"K", L"K", L"K", L"K", L"Na", L"Na"},
         L"K10Na3"},
        {"unknown symbols are metals in text order",
         {L"R", L"Fe", L"R", L"C", L"Fe", L"A"},
         L"AFe2R2C"},
        {"explicit hydrogens join the carbon", {L"H", L"C", L"H", L"O", L"H", L"H"}, L"CH4O"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormulaOf(c.symbols), c.formula) << c.name;
    }
}

// The weight is the sum over the symbols in ascending order, hydrogen included, whatever the
// order of the atoms.
TEST(FormulaEntries, WeightSumsInAscendingSymbolOrderForManySymbols) {
    CMolecule molecule;
    BuildAtoms(molecule, {L"S", L"Br", L"O", L"C", L"N", L"Br", L"Na", L"C", L"Cl", L"O"});
    molecule.GetAtomAt(3).SetNumHydrogens(3);
    molecule.GetAtomAt(4).SetNumHydrogens(2);
    double expected = 0.0;
    const std::vector<std::pair<const wchar_t*, int>> ascending = {
        {L"Br", 2}, {L"C", 2}, {L"Cl", 1}, {L"H", 5}, {L"N", 1}, {L"Na", 1}, {L"O", 2}, {L"S", 1}};
    for (const auto& [symbol, count] : ascending) {
        expected += PeriodicTable::GetWeight(CString(symbol)) * count;
    }
    EXPECT_EQ(molecule.GetMolWt(), expected);
    EXPECT_EQ(std::wstring(molecule.GetFormula().GetString()), L"NaC2H5Br2ClNO2S");
}

}  // namespace
}  // namespace molstruct::testing
