// The element lookups of molfile parsing and of the implicit hydrogens give the periodic
// table's answers: seen through a parse of one atom per symbol.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/model/periodic_table.h"
#include "support/molfile_builder.h"
#include "support/private_access.h"

namespace molstruct {
namespace {

using testing::AtomSpec;
using testing::Molfile;

// Every element's symbol, and symbols that are none: other letter cases, a blank before,
// unknown ones, three characters, an empty one.
std::vector<std::wstring> Symbols() {
    std::vector<std::wstring> symbols;
    for (const ElementData& element : PeriodicTable::s_elements) {
        const std::string narrow(element.symbol);
        symbols.emplace_back(narrow.begin(), narrow.end());
    }
    for (const wchar_t* other : {L"c", L"CL", L"cl", L" C", L" N", L"Xx", L"R#", L"*", L"D", L"Abc",
                                 L"Uuu", L"", L"\u00C9"}) {
        symbols.emplace_back(other);
    }
    return symbols;
}

TEST(ElementLookup, ParsedValenceIsThePeriodicTables) {
    const std::vector<std::wstring> symbols = Symbols();
    std::vector<AtomSpec> atoms;
    for (const std::wstring& symbol : symbols) {
        atoms.push_back(AtomSpec{0, 0, symbol.c_str(), 0, 0});  // valence field 0: the default
    }
    CMolecule m;
    m.ParseLines(CString(Molfile(atoms, {})));
    ASSERT_EQ(m.GetNumAtoms(), static_cast<int>(symbols.size()));
    for (int i = 0; i < m.GetNumAtoms(); ++i) {
        Atom& atom = m.GetAtomAt(i);
        SCOPED_TRACE(std::string(symbols[i].begin(), symbols[i].end()));
        EXPECT_EQ(AtomInspector::Valence(atom), PeriodicTable::GetValence(atom.GetId()));
    }
}

// A lone atom with a valence of 5 keeps 5 implicit hydrogens exactly when its element is one
// of those whose hydrogens are implied, told by the periodic table's atomic number.
TEST(ElementLookup, ImplicitHydrogensFollowThePeriodicTablesAtomicNumber) {
    const std::set<int> implied = {5, 6, 7, 8, 9, 15, 16, 17, 35, 53, 85};
    for (const std::wstring& symbol : Symbols()) {
        SCOPED_TRACE(std::string(symbol.begin(), symbol.end()));
        CMolecule m;
        m.ParseLines(CString(Molfile({AtomSpec{0, 0, symbol.c_str(), 0, 5}}, {})));
        ASSERT_EQ(m.GetNumAtoms(), 1);
        Atom& atom = m.GetAtomAt(0);
        const bool hasHydrogens = implied.count(PeriodicTable::GetAtomicNumber(atom.GetId())) > 0;
        EXPECT_EQ(atom.GetNumHydrogens(), hasHydrogens ? 5 : 0);
    }
}

}  // namespace
}  // namespace molstruct
