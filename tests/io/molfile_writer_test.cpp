/*
 * Checks the text written for a MoleculeTable: which molfile version is chosen, how the lines are
 * laid out, and which tables are refused. Most checks are round trips: a table is written, the
 * text goes through CMolecule::ParseLines, and the outcome is compared with what went in.
 * MolfileText picks the version itself, while AppendMolfile takes it from the caller, so tests
 * that need a given version use the latter. One test compares the exact text instead, because a
 * round trip would not notice a shifted column that the reader tolerates.
 */
#include "molstruct/io/molfile_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "molstruct/io/molecule_table_of.h"
#include "molstruct/io/text_encoding.h"
#include "molstruct/model/molecule.h"
#include "table_compare.h"

namespace molstruct::io {
namespace {

// The table of the molecule that our reader makes of the text.
MoleculeTable ReadBack(const std::string& text, CMolecule& molecule) {
    // The caller supplies the molecule, which must be parsed before the table is taken from it and
    // still holds the record afterwards.
    molecule.ParseLines(DecodeInputText(text));
    return MoleculeTableOf(molecule);
}

// What the first V2000 record may not hold makes it V3000; each case reads back the same in the
// version chosen.
TEST(MolfileWriter, ChoosesV3000OnlyForWhatV2000CannotHold) {
    // Starts from a plain chain of three atoms, so a case differs from what V2000 can hold by its
    // own change alone.
    const auto with = [](auto change) {
        MoleculeTable table = Chain(3);
        change(table);
        return table;
    };
    // The cases sit on both sides of the V2000 column widths. The atom count has three columns, so
    // 999 fits and 1000 does not. A coordinate has ten with four decimals: 99999.9999 fills them,
    // while 100000.0000 and -10000.0000 need eleven. Charges end at 15 either way. For the
    // valence, 14 hydrogens and the one chain bond make 15, a value that V2000 reserves for a
    // valence of zero.
    const struct {
        const char* label;
        MoleculeTable table;
        MolfileVersion expected;
    } cases[] = {
        {"999 atoms", Chain(999), MolfileVersion::kV2000},
        {"1000 atoms", Chain(1000), MolfileVersion::kV3000},
        {"charge, radical, isotope, aromatic bond", with([](MoleculeTable& t) {
             t.atoms[0].charge = -15;
             t.atoms[1].radical = 2;
             t.atoms[2].massNumber = 13;
             t.bonds[1].type = 4;
         }),
         MolfileVersion::kV2000},
        {"charge +16", with([](MoleculeTable& t) { t.atoms[1].charge = 16; }),
         MolfileVersion::kV3000},
        {"four-letter symbol", with([](MoleculeTable& t) { t.atoms[0].symbol = "Abcd"; }),
         MolfileVersion::kV3000},
        {"x 99999.9999", with([](MoleculeTable& t) { t.atoms[0].x = 99999.9999; }),
         MolfileVersion::kV2000},
        {"x 100000", with([](MoleculeTable& t) { t.atoms[0].x = 100000.0; }),
         MolfileVersion::kV3000},
        {"y -10000", with([](MoleculeTable& t) { t.atoms[0].y = -10000.0; }),
         MolfileVersion::kV3000},
        {"x 1e200, wider than a small buffer", with([](MoleculeTable& t) { t.atoms[0].x = 1e200; }),
         MolfileVersion::kV3000},
        {"mass number 10000", with([](MoleculeTable& t) { t.atoms[0].massNumber = 10000; }),
         MolfileVersion::kV3000},
        {"coordination bond", with([](MoleculeTable& t) { t.bonds[0].type = 9; }),
         MolfileVersion::kV3000},
        {"valence 15", with([](MoleculeTable& t) { t.atoms[0].hydrogens = 14; }),
         MolfileVersion::kV3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ChooseMolfileVersion(c.table), c.expected);
        const std::string text = MolfileText(c.table);
        // The version closes the counts line, so the search includes the line break.
        EXPECT_NE(text.find(c.expected == MolfileVersion::kV2000 ? " V2000\n" : " V3000\n"),
                  std::string::npos);
        EXPECT_TRUE(text.ends_with("M  END\n"));
        CMolecule molecule;
        ExpectSameTable(ReadBack(text, molecule), c.table);
    }
}

TEST(MolfileWriter, V2000LinesKeepTheirColumns) {
    MoleculeTable table;
    table.name = "ion";
    TableAtom nitrogen;
    nitrogen.symbol = "N";
    nitrogen.x = -1.25;
    nitrogen.y = 0.5;
    // Negative zero must come out as 0.0000, without a sign.
    nitrogen.z = -0.0;
    nitrogen.charge = 1;
    nitrogen.massNumber = 15;
    table.atoms = {nitrogen, Carbon(1.0)};
    // Atoms count from 0 in the table and from 1 in the file: a double bond between atoms 0 and 1
    // is written as 1 2 2.
    table.bonds = {{0, 1, 2}};
    // Charge and mass number appear in the CHG and ISO lines; their columns in the atom line stay
    // 0.
    EXPECT_EQ(MolfileText(table),
              "ion\n"
              "  molstruc          2D\n"
              "\n"
              "  2  1  0  0  0  0  0  0  0  0999 V2000\n"
              "   -1.2500    0.5000    0.0000 N   0  0  0  0  0  0  0  0  0  0  0  0\n"
              "    1.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
              "  1  2  2  0  0  0  0\n"
              "M  CHG  1   1   1\n"
              "M  ISO  1   1  15\n"
              "M  END\n");
}

// A V3000 statement longer than a line continues on the next; the reader joins them.
TEST(MolfileWriter, LongV3000StatementsContinue) {
    MoleculeTable table = Chain(2);
    // The four-letter symbol is enough to force V3000; the wide numbers that follow make the atom
    // statement too long for one line.
    table.atoms[0].symbol = "Abcd";
    table.atoms[0].x = -123456789.125;
    table.atoms[0].y = 987654321.5;
    table.atoms[0].z = -55555555.25;
    table.atoms[0].charge = -20;
    table.atoms[0].massNumber = 123456;
    table.atoms[0].radical = 3;
    const std::string text = MolfileText(table);
    std::size_t start = 0;
    bool continued = false;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // The length leaves out the line break, so 80 characters are allowed before it.
        EXPECT_LE(end - start, 80u);
        // A hyphen as the last character of a line marks a statement that goes on in the next.
        continued = continued || text[end - 1] == '-';
        start = end + 1;
    }
    // Without this the test would also pass on a table whose statements all fit on one line.
    EXPECT_TRUE(continued);
    CMolecule molecule;
    ExpectSameTable(ReadBack(text, molecule), table);
}

// A stated hydrogen count is written as the valence, from which the reader gives the atom that
// many hydrogens, in either version.
TEST(MolfileWriter, StatedHydrogensReadBack) {
    // The valence is the hydrogens plus the bond orders: CH on a single bond gives 1 + 1 = 2, and
    // so does a bare carbon on a double bond, 0 + 2. No hydrogens and no bonds give zero, which
    // must stay distinct from a valence not stated.
    const struct {
        const char* label;
        int hydrogens;
        int bondType;  // to a neighbouring carbon; 0 for none
    } cases[] = {
        {"CH2, no bonds", 2, 0},          {"C with no hydrogens, no bonds", 0, 0},
        {"CH on a single bond", 1, 1},    {"C with no hydrogens on a double bond", 0, 2},
        {"CH on an aromatic bond", 1, 4},
    };
    for (const MolfileVersion version : {MolfileVersion::kV2000, MolfileVersion::kV3000}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.label) +
                         (version == MolfileVersion::kV2000 ? " V2000" : " V3000"));
            // A chain of one atom has no bond, so the bond type may be set only when there is a
            // neighbour.
            MoleculeTable table = Chain(c.bondType == 0 ? 1 : 2);
            table.atoms[0].hydrogens = c.hydrogens;
            if (c.bondType != 0) {
                table.bonds[0].type = c.bondType;
            }
            std::string text;
            // The version is passed in because these small tables would not lead MolfileText to
            // V3000.
            AppendMolfile(table, version, text);
            CMolecule molecule;
            molecule.ParseLines(DecodeInputText(text));
            // Stops here if nothing was parsed, before atom 0 is asked for.
            ASSERT_GE(molecule.GetNumAtoms(), 1);
            EXPECT_EQ(molecule.GetAtomAt(0).GetNumHydrogens(), c.hydrogens);
        }
    }
}

TEST(MolfileWriter, RejectsWhatNoMolfileHolds) {
    // The chain of two has atoms 0 and 1 and one bond between them, so index 2 is the first past
    // the end, and setting atom2 to 0 joins atom 0 to itself.
    const auto with = [](auto change) {
        MoleculeTable table = Chain(2);
        change(table);
        return table;
    };
    const struct {
        const char* label;
        MoleculeTable table;
    } cases[] = {
        {"bond to a missing atom", with([](MoleculeTable& t) { t.bonds[0].atom2 = 2; })},
        {"bond to a negative atom", with([](MoleculeTable& t) { t.bonds[0].atom1 = -1; })},
        {"bond to itself", with([](MoleculeTable& t) { t.bonds[0].atom2 = 0; })},
        {"bond type 0", with([](MoleculeTable& t) { t.bonds[0].type = 0; })},
        {"bond type -1", with([](MoleculeTable& t) { t.bonds[0].type = -1; })},
        {"empty symbol", with([](MoleculeTable& t) { t.atoms[0].symbol.clear(); })},
        {"symbol with a blank", with([](MoleculeTable& t) { t.atoms[0].symbol = "C l"; })},
        {"NaN coordinate",
         with([](MoleculeTable& t) { t.atoms[1].y = std::numeric_limits<double>::quiet_NaN(); })},
        {"infinite coordinate",
         with([](MoleculeTable& t) { t.atoms[1].z = std::numeric_limits<double>::infinity(); })},
        {"radical 4", with([](MoleculeTable& t) { t.atoms[0].radical = 4; })},
        {"negative mass number", with([](MoleculeTable& t) { t.atoms[0].massNumber = -1; })},
        {"hydrogens -2", with([](MoleculeTable& t) { t.atoms[0].hydrogens = -2; })},
        {"name of two lines", with([](MoleculeTable& t) { t.name = "a\nb"; })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // MolfileText is free to choose either version, so a throw means that V3000 is no way out
        // for these tables.
        EXPECT_THROW(MolfileText(c.table), std::invalid_argument);
    }
    std::string out;
    // A version given by the caller is not raised to fit: 1000 atoms, which MolfileText writes as
    // V3000, are refused when V2000 is asked for.
    EXPECT_THROW(AppendMolfile(Chain(1000), MolfileVersion::kV2000, out), std::invalid_argument);
}

}  // namespace
}  // namespace molstruct::io
