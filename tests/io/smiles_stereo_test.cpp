#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "molstruct/io/smiles_reader.h"
#include "molstruct/io/smiles_writer.h"
#include "support/test_data.h"

namespace molstruct::testing {
namespace {

std::string Canonical(const std::string& smiles) {
    const io::SmilesReadResult result = io::ReadSmiles(smiles);
    EXPECT_TRUE(result.ok()) << smiles << ": " << result.error->message;
    return io::CanonicalSmiles(result.table);
}

// Pairs that write stereo differently: one molecule exactly when RDKit takes them for one.
TEST(SmilesStereoTest, PairsAreOneMoleculeWhenRdkitSaysSo) {
    std::istringstream lines(ReadDataFile("smiles_pairs_expected.tsv"));
    std::string line;
    int pairs = 0;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string first;
        std::string second;
        int same = 0;
        fields >> first >> second >> same;
        ++pairs;
        if (same == 1) {
            EXPECT_EQ(Canonical(first), Canonical(second)) << first << " and " << second;
        } else {
            EXPECT_NE(Canonical(first), Canonical(second)) << first << " and " << second;
        }
    }
    EXPECT_GT(pairs, 20);
}

TEST(SmilesStereoTest, ReaderStatesChiralityInReferenceOrder) {
    // Written N, H, C, C: one swap from the reference order H, N, C, C inverts '@@'.
    EXPECT_EQ(io::ReadSmiles("N[C@@H](C)C(=O)O").table.atoms[1].chirality,
              Chirality::kAnticlockwise);
    // The ring bond's neighbour takes the place of its number: C0, C6, F2, C3 against the
    // reference C0, F2, C3, C6 is an even permutation.
    EXPECT_EQ(io::ReadSmiles("C[C@]1(F)CCCC1").table.atoms[1].chirality, Chirality::kAnticlockwise);
    // A stereocentre needs three or four neighbours.
    EXPECT_EQ(io::ReadSmiles("[C@H2]").table.atoms[0].chirality, Chirality::kNone);
}

TEST(SmilesStereoTest, ReaderStatesDoubleBondGeometry) {
    const MoleculeTable trans = io::ReadSmiles("F/C=C/Cl").table;
    ASSERT_EQ(trans.bonds.size(), 3U);
    EXPECT_EQ(trans.bonds[1].geometry, DoubleBondGeometry::kTrans);
    EXPECT_EQ(trans.bonds[1].reference1, 0);
    EXPECT_EQ(trans.bonds[1].reference2, 3);
    EXPECT_EQ(io::ReadSmiles("F/C=C\\Cl").table.bonds[1].geometry, DoubleBondGeometry::kCis);
    // Marks on one end only, and marks without a double bond, state nothing.
    EXPECT_EQ(io::ReadSmiles("F/C=CCl").table.bonds[1].geometry, DoubleBondGeometry::kNone);
    EXPECT_EQ(io::ReadSmiles("F/CC/Cl").table.bonds[1].geometry, DoubleBondGeometry::kNone);
}

TEST(SmilesStereoTest, CanonicalSmilesWritesStereoThatCounts) {
    EXPECT_NE(Canonical("N[C@@H](C)C(=O)O").find('@'), std::string::npos);
    EXPECT_NE(Canonical("F/C=C/F").find('/'), std::string::npos);
    // No stereocentre, no double bond with two different ends: nothing to write.
    EXPECT_EQ(Canonical("C[C@H](C)O"), Canonical("CC(C)O"));
    EXPECT_EQ(Canonical("C/C=C(/C)C"), Canonical("CC=C(C)C"));
    EXPECT_EQ(Canonical("F/C=C/F").find('@'), std::string::npos);
}

}  // namespace
}  // namespace molstruct::testing
