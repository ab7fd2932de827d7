/*
 * Checks what the SMILES reader puts in its table and what it says when it refuses a text. Most
 * cases are rows of a local list that one loop runs through, so a new case is a new row and the
 * failure message carries its SMILES. Refused input must give an exact message and no atoms;
 * accepted input is judged by its atoms' fields, its hydrogens and its count of double bonds. The
 * last test covers ring numbers, deep nesting and the atom limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "molstruct/io/smiles_reader.h"

namespace molstruct::testing {
namespace {

// The message is compared whole, so a change of wording or of position in the reader needs the
// same change here.
struct MalformedCase {
    std::string smiles;
    std::string message;
};

TEST(SmilesReaderTest, MalformedSmilesSayWhereAndWhy) {
    // Positions count characters from 1 and point at the culprit, not at the end of the text: in
    // "C12CC12" the 1 at position 6 closes a ring between the two end atoms, so the 2 at position
    // 7 would bond the same pair again. Rings that cannot be kekulized have no single position;
    // they list their atoms, also from 1 and counted through the whole text, so the ring after
    // "CC." is atoms 3 to 7 and a sound benzene before a bad ring is not named.
    const std::vector<MalformedCase> cases = {
        {"", "position 1: empty SMILES"},
        {"CCCCCC1", "position 7: ring bond 1 is never closed"},
        {"C%12CC", "position 2: ring bond %12 is never closed"},
        {"C11", "position 3: ring bond 1 joins an atom to itself"},
        {"C12CC12", "position 7: ring bond 2 duplicates a bond"},
        {"C1CC1C1", "position 7: ring bond 1 is never closed"},
        {"C=1CC-1", "position 7: ring bond 1 has conflicting bond symbols"},
        {"C%1C", "position 2: '%' must be followed by two digits"},
        {"1CC", "position 1: ring bond 1 without an atom before it"},
        {"C[Xx]", "position 3: unknown element 'Xx'"},
        {"C[Q]", "position 3: unknown element 'Q'"},
        {"[]", "position 2: bracket atom without an element"},
        {"C[C", "position 2: unclosed '['"},
        {"C[CH5+a]", "position 7: unexpected character 'a' in a bracket atom"},
        {"[1000C]", "position 2: isotope too large"},
        {"[C+16]", "position 3: charge too large"},
        {"[C:]", "position 4: atom class without digits"},
        {"[C@SP1]", "position 3: chirality class 'SP' is not supported"},
        {"CCCC)", "position 5: unmatched ')'"},
        {"C(C", "position 2: '(' is never closed"},
        {"C()C", "position 3: empty branch"},
        {"(C)", "position 1: branch without an atom before it"},
        {"C((C))", "position 3: branch without an atom before it"},
        {"=C", "position 1: bond without an atom before it"},
        {"CC=", "position 3: bond without an atom after it"},
        {"C(=)C", "position 3: bond without an atom after it"},
        {"C==C", "position 3: two bond symbols in a row"},
        {"C$C", "position 2: quadruple bonds are not supported"},
        {"F/C(\\Cl)=C/F", "position 5: bond marks put two neighbours of a double bond on one side"},
        {".C", "position 1: '.' without an atom before it"},
        {"C.", "position 2: '.' without an atom after it"},
        {"C(C.C)", "position 4: '.' inside a branch"},
        {"C C", "position 2: unexpected character ' '"},
        {"CXC", "position 2: unexpected character 'X'"},
        {std::string("C\x01", 2), "position 2: unexpected character byte 0x01"},
        {"c1cccc1", "atoms 1, 2, 3, 4, 5: aromatic ring cannot be kekulized"},
        {"CC.c1ccnc1", "atoms 3, 4, 5, 6, 7: aromatic ring cannot be kekulized"},
        {"c1ccccc1.c1cc[nH]cc1", "atoms 7, 8, 9, 10, 11, 12: aromatic ring cannot be kekulized"},
    };
    for (const MalformedCase& c : cases) {
        const io::SmilesReadResult result = io::ReadSmiles(c.smiles);
        // Stops here when a SMILES is unexpectedly accepted, since the next line reads the error,
        // which a successful read does not have.
        ASSERT_FALSE(result.ok()) << c.smiles;
        EXPECT_EQ(result.error->message, c.message) << c.smiles;
        // A refused SMILES leaves no half-built table behind, even when the fault comes after
        // several good atoms.
        EXPECT_TRUE(result.table.atoms.empty()) << c.smiles;
    }
}

TEST(SmilesReaderTest, BracketAtomsKeepWhatTheyState) {
    const io::SmilesReadResult result =
        io::ReadSmiles("[13CH3:7][NH3+].[Cu++].[O--].[Sc].[se]1cccc1");
    // The text after << is evaluated only when the assertion fails, so the error is read only when
    // there is one.
    ASSERT_TRUE(result.ok()) << result.error->message;
    const std::vector<TableAtom>& atoms = result.table.atoms;
    // The indices below follow the order of writing, and the count must hold before they are used:
    // five bracket atoms, then the selenium ring's five.
    ASSERT_EQ(atoms.size(), 10U);
    EXPECT_EQ(atoms[0].symbol, "C");
    EXPECT_EQ(atoms[0].massNumber, 13);
    EXPECT_EQ(atoms[0].hydrogens, 3);
    EXPECT_EQ(atoms[0].atomClass, 7);
    EXPECT_EQ(atoms[1].charge, 1);
    EXPECT_EQ(atoms[1].hydrogens, 3);
    // Repeated signs add up: "++" is 2 and "--" is -2.
    EXPECT_EQ(atoms[2].charge, 2);
    EXPECT_EQ(atoms[3].charge, -2);
    EXPECT_EQ(atoms[4].symbol, "Sc");  // scandium, not S and an aromatic c
    EXPECT_FALSE(atoms[4].aromatic);
    EXPECT_EQ(atoms[5].symbol, "Se");
    EXPECT_TRUE(atoms[5].aromatic);
    // A bracket atom has just the hydrogens it states; none are filled in by valence.
    EXPECT_EQ(atoms[5].hydrogens, 0);
}

// Expected hydrogens in the order the atoms are written, with the number of double bonds in the
// whole molecule, those outside rings included.
struct HydrogenCase {
    std::string smiles;
    std::vector<int> hydrogens;  // per atom
    int doubleBonds;
};

// Implicit hydrogens by the default valences, and the Kekule form of aromatic rings.
TEST(SmilesReaderTest, HydrogensAndKekuleForm) {
    // The bracket decides who counts: bare B is filled up to three hydrogens, [B] stays at none.
    // In pyrrole, c1cc[nH]c1, the nitrogen takes no double bond, so the four carbons pair up into
    // 2; in O=c1cc[nH]cc1 the C=O adds one to the ring's two, which makes 3.
    const std::vector<HydrogenCase> cases = {
        {"CS(=O)(=O)C", {3, 0, 0, 0, 3}, 2},
        {"CN(=O)=O", {3, 0, 0, 0}, 2},
        {"ClP(Cl)(Cl)(Cl)Cl", {0, 0, 0, 0, 0, 0}, 0},
        {"SBrI", {1, 0, 0}, 0},
        {"B.[B].*", {3, 0, 0}, 0},
        {"c1ccccc1", {1, 1, 1, 1, 1, 1}, 3},
        {"c1cc[nH]c1", {1, 1, 1, 1, 1}, 2},
        {"Cn1cccc1", {3, 0, 1, 1, 1, 1}, 2},
        {"c1ccncc1", {1, 1, 1, 0, 1, 1}, 3},
        {"[O-][n+]1ccccc1", {0, 0, 1, 1, 1, 1, 1}, 3},
        {"c1ccoc1", {1, 1, 1, 0, 1}, 2},
        {"c1ccsc1", {1, 1, 1, 0, 1}, 2},
        {"O=c1cc[nH]cc1", {0, 0, 1, 1, 1, 1, 1}, 3},
        {"c1ccc2[nH]ccc2c1", {1, 1, 1, 0, 1, 1, 1, 0, 1}, 4},
        {"[cH-]1cccc1", {1, 1, 1, 1, 1}, 2},
        {"c1ccc2ccccc2c1", {1, 1, 1, 0, 1, 1, 1, 1, 0, 1}, 5},
    };
    for (const HydrogenCase& c : cases) {
        const io::SmilesReadResult result = io::ReadSmiles(c.smiles);
        ASSERT_TRUE(result.ok()) << c.smiles << ": " << result.error->message;
        std::vector<int> hydrogens;
        for (const TableAtom& atom : result.table.atoms) {
            hydrogens.push_back(atom.hydrogens);
        }
        EXPECT_EQ(hydrogens, c.hydrogens) << c.smiles;
        int doubles = 0;
        for (const TableBond& bond : result.table.bonds) {
            // Aromatic rings arrive as alternating single and double bonds, so counting type 2
            // shows whether the Kekule form was found.
            doubles += bond.type == 2 ? 1 : 0;
        }
        EXPECT_EQ(doubles, c.doubleBonds) << c.smiles;
        EXPECT_FALSE(result.table.hasCoordinates);
    }
}

TEST(SmilesReaderTest, RingNumbersAreReusedAndBounded) {
    // Number 1 is free again once closed: six atoms give five bonds along the text and two
    // closures, 7 in all. A refused SMILES would have an empty table and fail the count too.
    EXPECT_EQ(io::ReadSmiles("C1CC1C1CC1").table.bonds.size(), 7U);
    EXPECT_EQ(io::ReadSmiles("C%99CC%99").table.bonds.size(), 3U);
    // The dot leaves the two atoms unbonded, yet the ring number still joins them across it, which
    // gives the one bond.
    EXPECT_EQ(io::ReadSmiles("C1.C1").table.bonds.size(), 1U);
    // Builds C(C(C... with 5000 branches open at once, all closed at the end; together with the
    // first atom that makes 5001.
    std::string deep = "C";
    for (int i = 0; i < 5000; ++i) {
        deep += "(C";
    }
    deep += std::string(5000, ')');
    EXPECT_EQ(io::ReadSmiles(deep).table.atoms.size(), 5001U);
    // One atom per character, so the first atom over the limit stands at position limit + 1, which
    // the message must name.
    const std::string tooMany(io::kMaxSmilesAtoms + 1, 'C');
    EXPECT_EQ(io::ReadSmiles(tooMany).error->message,
              "position " + std::to_string(io::kMaxSmilesAtoms + 1) + ": more than " +
                  std::to_string(io::kMaxSmilesAtoms) + " atoms");
}

}  // namespace
}  // namespace molstruct::testing
