// Agreement with RDKit on small molfiles about charges, radicals, valences, isotopes and hydrogen
// written as D and T (hydrogen_mass_cases.sdf): implicit hydrogens per atom (the library's counts
// and the model's own), the Hill formula and both masses, against hydrogen_mass_rdkit.tsv (made
// by make_hydrogen_mass_cases.py). Cases on which the two differ by design are listed with the
// reason; every other case must agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "molstruct/chemistry/composition.h"
#include "molstruct/chemistry/implicit_hydrogens.h"
#include "molstruct/platform/utf8.h"
#include "support/sd_records.h"

namespace molstruct::testing {
namespace {

struct Expected {
    std::string name, hydrogens, formula;
    int charge = 0;
    double exactMass = 0.0, averageMass = 0.0;
};

std::vector<Expected> ReadExpected() {
    std::vector<Expected> rows;
    std::ifstream in(DataPath("hydrogen_mass_rdkit.tsv"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("index\t", 0) == 0) {
            continue;
        }
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string field; std::getline(fields, field, '\t');) {
            f.push_back(field);
        }
        f.resize(7, "0");
        rows.push_back(
            Expected{f[1], f[2], f[3], std::stoi(f[4]), std::stod(f[5]), std::stod(f[6])});
    }
    return rows;
}

struct KnownDifference {
    const char* name;
    const char* what;  // "host hydrogens" (the model's own counts) or "formula"
};
const KnownDifference kKnown[] = {
    // The model's own count subtracts the radical value as the molfile codes it (1 singlet,
    // 2 doublet, 3 triplet); the library's counts, like RDKit, subtract the unpaired or paired
    // electrons (2, 1, 2).
    {"methyl radical", "host hydrogens"},
    {"triplet carbene", "host hydrogens"},
    {"singlet carbene", "host hydrogens"},
    {"methylene radical on ethane", "host hydrogens"},
    // Without carbon the Hill order is alphabetical throughout; RDKit writes H first.
    {"borane", "formula"},
    {"borohydride", "formula"},
    {"boron cation", "formula"},
    {"chloronium", "formula"},
};

bool IsKnown(const std::string& name, const std::string& what) {
    return std::any_of(std::begin(kKnown), std::end(kKnown), [&](const KnownDifference& known) {
        return name == known.name && what == known.what;
    });
}

std::string Joined(const std::vector<int>& counts) {
    std::string text;
    for (const int count : counts) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(count);
    }
    return text;
}

std::string HostHydrogens(CMolecule& molecule) {
    std::vector<int> counts;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        counts.push_back(molecule.GetAtomAt(i).GetNumHydrogens());
    }
    return Joined(counts);
}

TEST(HydrogenMassAgreementTest, CasesAgreeWithRdkitExceptForExplainedDifferences) {
    const std::vector<Expected> expected = ReadExpected();
    const std::vector<std::wstring> molfiles = SdMolfiles("hydrogen_mass_cases.sdf");
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(molfiles.size(), expected.size());
    // Average masses: RDKit's atomic weights differ from the IUPAC 2021 ones in the third
    // decimal (B, S, Cl).
    constexpr double kAverageTolerance = 0.015;
    for (std::size_t i = 0; i < molfiles.size(); ++i) {
        const Expected& rdkit = expected[i];
        SCOPED_TRACE(rdkit.name);
        CMolecule molecule;
        molecule.ParseLines(CString(molfiles[i]));
        ASSERT_GT(molecule.GetNumAtoms(), 0);
        const MolecularComposition ours = GetComposition(molecule);
        EXPECT_EQ(GetNetCharge(molecule), rdkit.charge);
        if (!IsKnown(rdkit.name, "host hydrogens")) {
            EXPECT_EQ(HostHydrogens(molecule), rdkit.hydrogens);
        }
        EXPECT_EQ(Joined(ImplicitHydrogenCounts(molecule)), rdkit.hydrogens);
        if (!IsKnown(rdkit.name, "formula")) {
            EXPECT_EQ(ToUtf8(ours.formulaHill.View()), rdkit.formula);
        }
        EXPECT_NEAR(ours.exactMass, rdkit.exactMass, 1e-5);
        EXPECT_NEAR(ours.averageMass, rdkit.averageMass, kAverageTolerance);
    }
}

}  // namespace
}  // namespace molstruct::testing
