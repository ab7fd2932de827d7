/*
 * Checks how stated stereochemistry becomes drawing marks on the bonds of a table. Each test reads
 * a SMILES, most give it coordinates by hand, and SetStereoMarks then changes the table in place.
 * Its flag asks for the either mark on double bonds whose geometry is left open.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "molstruct/io/smiles_reader.h"
#include "molstruct/io/stereo_marks.h"

namespace molstruct::testing {
namespace {

// Points are given in the order the atoms are written. The table must also be told that it has
// coordinates, since without that no marks are set.
MoleculeTable WithCoordinates(const std::string& smiles,
                              const std::vector<std::pair<double, double>>& points) {
    MoleculeTable table = io::ReadSmiles(smiles).table;
    EXPECT_EQ(table.atoms.size(), points.size()) << smiles;
    for (std::size_t i = 0; i < points.size() && i < table.atoms.size(); ++i) {
        table.atoms[i].x = points[i].first;
        table.atoms[i].y = points[i].second;
    }
    table.hasCoordinates = true;
    return table;
}

// C at the origin; F above, Cl right, Br below, I left. With F towards the viewer, Cl, Br, I
// run clockwise seen from F: that is '@@', so '@' needs F away from the viewer.
TEST(StereoMarksTest, WedgeOrHashGivesTheChirality) {
    const std::vector<std::pair<double, double>> points = {
        {0, 1}, {0, 0}, {1, 0}, {0, -1}, {-1, 0}};
    for (const auto& [smiles, mark] : {std::pair{"F[C@](Cl)(Br)I", StereoMark::kHash},
                                       std::pair{"F[C@@](Cl)(Br)I", StereoMark::kWedge}}) {
        MoleculeTable table = WithCoordinates(smiles, points);
        io::SetStereoMarks(table, false);
        EXPECT_EQ(table.bonds[0].stereo, mark) << smiles;
        // F is atom 0 and the carbon atom 1, so the marked bond has to run from the second atom
        // written to the first.
        EXPECT_EQ(table.bonds[0].atom1, 1) << smiles;  // the mark starts at the centre
        for (std::size_t b = 1; b < table.bonds.size(); ++b) {
            EXPECT_EQ(table.bonds[b].stereo, StereoMark::kNone) << smiles;
        }
    }
}

TEST(StereoMarksTest, EitherFlagOnlyWhenAskedAndWhereGeometryCouldDiffer) {
    struct Case {
        std::string smiles;
        int bond;
        bool marked;
    };
    // A double bond is marked if both ends carry two different neighbours, hydrogen included, and
    // no geometry is stated: CC=C(C)C has two methyls on one end, CC=C(C)CC a methyl and an ethyl.
    // The double bond in the six-membered ring stays unmarked.
    const std::vector<Case> cases = {
        {"CC=CC", 1, true},      {"CC=C(C)C", 1, false}, {"F/C=C/F", 1, false},
        {"C1CCC=CC1", 3, false}, {"C=CC", 0, false},     {"CC=C(C)CC", 1, true},
    };
    for (const Case& c : cases) {
        // Puts all atoms at the origin; the SMILES is read once beforehand just to count them.
        MoleculeTable table = WithCoordinates(
            c.smiles,
            std::vector<std::pair<double, double>>(io::ReadSmiles(c.smiles).table.atoms.size()));
        MoleculeTable unasked = table;
        io::SetStereoMarks(unasked, false);
        EXPECT_EQ(unasked.bonds[c.bond].stereo, StereoMark::kNone) << c.smiles;
        io::SetStereoMarks(table, true);
        EXPECT_EQ(table.bonds[c.bond].stereo == StereoMark::kEitherDouble, c.marked) << c.smiles;
    }
}

TEST(StereoMarksTest, TableWithoutCoordinatesKeepsNoMarks) {
    // Holds both a chiral centre and an open double bond, each of which would get a mark if there
    // were coordinates.
    MoleculeTable table = io::ReadSmiles("F[C@](Cl)(Br)I.CC=CC").table;
    io::SetStereoMarks(table, true);
    for (const TableBond& bond : table.bonds) {
        EXPECT_EQ(bond.stereo, StereoMark::kNone);
    }
}

}  // namespace
}  // namespace molstruct::testing
