// Aromaticity of charged rings (pyridinium, N-oxides, imidazolium, pyrylium, tropylium,
// cyclopentadienide and the antiaromatic ions) against RDKit's default model, from the Kekule
// molfiles of tests/data/charged_aromatic_rings.sdf.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "molstruct/chemistry/aromaticity.h"
#include "molstruct/chemistry/composition.h"
#include "molstruct/platform/utf8.h"
#include "support/sd_records.h"

namespace molstruct::testing {
namespace {

constexpr const char* kFile = "charged_aromatic_rings.sdf";

// The values of one data item of every record, in record order.
std::vector<std::string> DataItems(const std::string& file, const std::string& item) {
    std::ifstream in(DataPath(file));
    std::vector<std::string> values;
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("<" + item + ">") != std::string::npos && std::getline(in, line)) {
            values.push_back(line);
        }
    }
    return values;
}

std::string AromaticAtomNumbers(CMolecule& molecule) {
    const AromaticityFlags flags = PerceiveAromaticity(molecule);
    std::string numbers;
    for (std::size_t i = 0; i < flags.atoms.size(); ++i) {
        if (flags.atoms[i]) {
            if (!numbers.empty()) {
                numbers.push_back(' ');
            }
            numbers.append(std::to_string(i + 1));
        }
    }
    return numbers;
}

TEST(ChargedAromaticity, AromaticAtomsAreThoseRdkitFinds) {
    const std::vector<std::wstring> molfiles = SdMolfiles(kFile);
    const std::vector<std::string> expected = DataItems(kFile, "aromatic_atoms");
    ASSERT_FALSE(molfiles.empty());
    ASSERT_EQ(molfiles.size(), expected.size());
    for (std::size_t k = 0; k < molfiles.size(); ++k) {
        SCOPED_TRACE(molfiles[k].substr(0, molfiles[k].find(L'\n')));
        CMolecule molecule;
        molecule.ParseLines(CString(molfiles[k]));
        ASSERT_GT(molecule.GetNumAtoms(), 0);
        EXPECT_EQ(AromaticAtomNumbers(molecule), expected[k]);
    }
}

// RDKit writes a valence field for a charged atom with hydrogens ("4" for the N of pyridinium):
// the total valence, charge counted in, so the formula has the hydrogens it states.
TEST(ChargedAromaticity, FormulasAreThoseRdkitGives) {
    const std::vector<std::wstring> molfiles = SdMolfiles(kFile);
    const std::vector<std::string> expected = DataItems(kFile, "rdkit_formula");
    ASSERT_EQ(molfiles.size(), expected.size());
    for (std::size_t k = 0; k < molfiles.size(); ++k) {
        SCOPED_TRACE(molfiles[k].substr(0, molfiles[k].find(L'\n')));
        CMolecule molecule;
        molecule.ParseLines(CString(molfiles[k]));
        EXPECT_EQ(ToUtf8(GetHillFormula(molecule).View()), expected[k]);
    }
}

}  // namespace
}  // namespace molstruct::testing
