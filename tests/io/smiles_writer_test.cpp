#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "molstruct/io/smiles_reader.h"
#include "molstruct/io/smiles_writer.h"

namespace molstruct::testing {
namespace {

MoleculeTable Read(const std::string& smiles) {
    io::SmilesReadResult result = io::ReadSmiles(smiles);
    EXPECT_TRUE(result.ok()) << smiles << ": " << result.error->message;
    return std::move(result.table);
}

// SMILES written in the writer's own style come back as written.
TEST(SmilesWriterTest, AsDrawnKeepsTheText) {
    const std::vector<std::string> cases = {
        "OCC",
        "c1ccccc1O",
        "N[C@@H](C)C(=O)O",
        "[C@@H](F)(Cl)Br",
        "C[C@]1(F)CCCC1",
        "F/C=C/F",
        "F/C=C\\Cl",
        "C/C=C/C=C\\C",
        "[13CH3:7][NH3+]",
        "[O-][n+]1ccccc1",
        "c1cc[nH]c1",
        "[Cu+2].[O-2]",
        "C1CCCCCCCCC2CCCCCCCC1C2",
        "c1ccc(cc1)-c1ccccc1",
        "C#N",
        "[2H]C([2H])([2H])[H]",
        "*C(*)=O",
    };
    for (const std::string& smiles : cases) {
        EXPECT_EQ(io::AsDrawnSmiles(Read(smiles)), smiles);
    }
}

TEST(SmilesWriterTest, CanonicalWritesAromaticRingsInLowerCase) {
    EXPECT_EQ(io::CanonicalSmiles(Read("C1=CC=CC=C1")), "c1ccccc1");
    EXPECT_EQ(io::CanonicalSmiles(Read("C1=CC=CN1")), "c1cc[nH]c1");
    // Cyclooctatetraene and cyclobutadiene are no Hueckel rings.
    for (const std::string smiles : {"c1ccccccc1", "C1=CC=C1"}) {
        const std::string canonical = io::CanonicalSmiles(Read(smiles));
        EXPECT_EQ(canonical.find('c'), std::string::npos) << canonical;
        EXPECT_EQ(io::CanonicalSmiles(Read(canonical)), canonical);
    }
}

TEST(SmilesWriterTest, EmptyTableAndTooManyOpenRings) {
    EXPECT_EQ(io::CanonicalSmiles(MoleculeTable{}), "");
    // 100 atoms bonded each to each need more than 99 ring bonds open at once.
    TableAtom carbon;
    carbon.symbol = "C";
    carbon.hydrogens = 0;
    MoleculeTable clique;
    clique.atoms.assign(101, carbon);
    for (int a = 0; a < 101; ++a) {
        for (int b = a + 1; b < 101; ++b) {
            clique.bonds.push_back({a, b});
        }
    }
    EXPECT_EQ(io::AsDrawnSmiles(clique), "");
}

// Lower case is written only where a reader gives it a Kekule form again: a bracket atom whose
// hydrogens and charge leave no room for the ring's double bond turns its ring to the Kekule
// form, while the same rings with atoms that take the double bond stay aromatic.
TEST(SmilesWriterTest, AromaticRingsAReaderCannotKekulizeAreWrittenKekule) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C[NH+]1=CC=CC=C1", "C[NH+]1=CC=CC=C1"}, {"C1=C[NH2+]=CN1", "C1=C[NH2+]=CN1"},
        {"C=1C=C[OH+]=CC1", "C=1C=C[OH+]=CC1"},   {"C1=CC=C[NH+]=C1", "c1cc[nH+]cc1"},
        {"C1=CC=[O+]C=C1", "c1cc[o+]cc1"},        {"O=C1C=CC=CN1", "c1cc[nH]c(c1)=O"},
    };
    for (const auto& [smiles, expected] : cases) {
        const std::string canonical = io::CanonicalSmiles(Read(smiles));
        EXPECT_EQ(canonical, expected) << smiles;
        EXPECT_TRUE(io::ReadSmiles(canonical).ok()) << canonical;
    }
}

// Inputs the fuzz target found whose canonical SMILES read to another canonical SMILES: the
// geometry of a double bond in a ring whose second end could not be marked was half written, or
// left out of the text but not out of the ranking, or marks for two geometries gave a third
// double bond between them one; aromatic systems of boron and of hypervalent atoms were
// perceived otherwise from the Kekule form a reader gives the text.
TEST(SmilesWriterTest, CanonicalSmilesReadToThemselves) {
    for (const char* smiles : {"C/C=C/CC/C=9C\\C/C=CC/CC/C=S/C9FC\\C=C\\C=C\\C",
                               "F/C=PPPPPPPPPPB1=Cc2PPPcc3PPPPPB1=Cc2PPPcc3",
                               "Cn1(ccn1(cc)=O2c(n)c1=O2=O)=O2c(n)c1=O2=O",
                               "c2cC\\C=C\\c1*.cc2\\C=1", "c2\\C=C\\c1.c2\\C=C\\c1"}) {
        SCOPED_TRACE(smiles);
        const std::string canonical = io::CanonicalSmiles(Read(smiles));
        ASSERT_FALSE(canonical.empty());
        EXPECT_EQ(io::CanonicalSmiles(Read(canonical)), canonical);
    }
}

// A bond that names an atom the table lacks gives no SMILES (and no reading past the atoms).
TEST(SmilesWriterTest, BondToAMissingAtomGivesNoText) {
    MoleculeTable table = Read("CCO");
    for (const int missing : {3, -1}) {
        table.bonds.back().atom2 = missing;
        EXPECT_EQ(io::CanonicalSmiles(table), "") << missing;
        EXPECT_EQ(io::CanonicalSmilesOfPerceived(table), "") << missing;
        EXPECT_EQ(io::AsDrawnSmiles(table), "") << missing;
    }
}

}  // namespace
}  // namespace molstruct::testing
