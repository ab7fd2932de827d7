/*
 * Runs the reader and both SMILES writers over the whole RDKit table and checks that they agree
 * with RDKit and with each other. The rows are parsed once and shared by the tests, which only
 * read them. Canonical SMILES serve as the test of identity: two tables count as one molecule when
 * their canonical texts are equal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/smiles_cases.h"
#include "io/table_formula.h"
#include "io/table_permutation.h"
#include "molstruct/io/smiles_reader.h"
#include "molstruct/io/smiles_writer.h"

namespace molstruct::testing {
namespace {

using io::AsDrawnSmiles;
using io::CanonicalSmiles;
using io::ReadSmiles;

// Every SMILES of the table, read by us, against RDKit's answers for it.
class SmilesTableTest : public ::testing::Test {
  protected:
    static const std::vector<SmilesCase>& Cases() {
        // Filled on the first call and kept for the rest of the run.
        static const std::vector<SmilesCase> cases = ReadSmilesCases();
        return cases;
    }

    static MoleculeTable Read(const std::string& smiles) {
        io::SmilesReadResult result = ReadSmiles(smiles);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void;
        // after a failure the test goes on with the table as it is.
        EXPECT_TRUE(result.ok()) << smiles << ": " << result.error->message;
        return std::move(result.table);
    }
};

TEST_F(SmilesTableTest, TableIsThere) {
    // The other tests loop over the rows and would pass without checking anything if there were
    // none.
    ASSERT_GT(Cases().size(), 250U);
}

TEST_F(SmilesTableTest, HillFormulaEqualsRdkit) {
    for (const SmilesCase& row : Cases()) {
        EXPECT_EQ(HillFormula(Read(row.smiles)), row.formula) << row.smiles;
    }
}

// RDKit's canonical form is the same molecule: our canonical SMILES of both agree.
TEST_F(SmilesTableTest, RdkitCanonicalFormIsTheSameMolecule) {
    for (const SmilesCase& row : Cases()) {
        EXPECT_EQ(CanonicalSmiles(Read(row.rdkitCanonical)), CanonicalSmiles(Read(row.smiles)))
            << row.smiles << " and " << row.rdkitCanonical;
    }
}

TEST_F(SmilesTableTest, CanonicalSmilesIgnoresTheAtomOrder) {
    for (const SmilesCase& row : Cases()) {
        const MoleculeTable table = Read(row.smiles);
        const std::string canonical = CanonicalSmiles(table);
        // The writers return an empty text for a table they cannot write, and two empty texts
        // would compare equal below.
        ASSERT_FALSE(canonical.empty()) << row.smiles;
        for (unsigned seed = 1; seed <= 10; ++seed) {
            const MoleculeTable permuted = PermutedTable(table, seed);
            EXPECT_EQ(CanonicalSmiles(permuted), canonical) << row.smiles << " seed " << seed;
            // The shuffled atoms give another spelling of the same molecule, so this also takes
            // the new order through the writer and the reader.
            const std::string drawn = AsDrawnSmiles(permuted);
            EXPECT_EQ(CanonicalSmiles(Read(drawn)), canonical)
                << row.smiles << " drawn as " << drawn;
        }
    }
}

// Our canonical SMILES reads back to the same molecule, and as-drawn SMILES keep the atom order.
TEST_F(SmilesTableTest, WrittenSmilesReadBack) {
    for (const SmilesCase& row : Cases()) {
        const MoleculeTable table = Read(row.smiles);
        const std::string canonical = CanonicalSmiles(table);
        EXPECT_EQ(CanonicalSmiles(Read(canonical)), canonical) << row.smiles;
        const MoleculeTable drawn = Read(AsDrawnSmiles(table));
        ASSERT_EQ(drawn.atoms.size(), table.atoms.size()) << row.smiles;
        for (std::size_t i = 0; i < table.atoms.size(); ++i) {
            EXPECT_EQ(drawn.atoms[i].symbol, table.atoms[i].symbol) << row.smiles << " atom " << i;
            // Catches an atom written without brackets whose default valence would give it a
            // different number of hydrogens.
            EXPECT_EQ(drawn.atoms[i].hydrogens, table.atoms[i].hydrogens)
                << row.smiles << " atom " << i;
        }
    }
}

}  // namespace
}  // namespace molstruct::testing
