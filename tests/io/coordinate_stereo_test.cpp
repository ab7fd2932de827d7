#include "molstruct/io/coordinate_stereo.h"

#include <gtest/gtest.h>

#include <string>

#include "molstruct/io/molecule_table_of.h"
#include "molstruct/io/smiles_molecule.h"
#include "molstruct/io/smiles_reader.h"
#include "molstruct/io/smiles_writer.h"
#include "smiles_cases.h"

namespace molstruct::testing {
namespace {

bool StatesStereo(const std::string& smiles) {
    return smiles.find_first_of("@/\\") != std::string::npos;
}

std::string CanonicalOfSmiles(const std::string& smiles) {
    return io::CanonicalSmiles(io::ReadSmiles(smiles).table);
}

// The molecule's table with each atom's hydrogens stated, as the SMILES writers take it.
MoleculeTable StatedTable(CMolecule& molecule) {
    MoleculeTable table = io::MoleculeTableOf(molecule);
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        table.atoms[static_cast<std::size_t>(i)].hydrogens =
            molecule.GetAtomAt(i).GetNumHydrogens();
    }
    return table;
}

// A SMILES laid out, drawn with wedges and written as a molfile gives the SMILES's own
// canonical SMILES back, stereo and all: the layout puts double bonds' neighbours on the sides
// their geometry names, and the wedges and sides are read back.
TEST(CoordinateStereoTest, LaidOutMoleculesGiveTheirSmilesStereoBack) {
    int stereo = 0;
    for (const SmilesCase& row : ReadSmilesCases()) {
        if (!StatesStereo(row.smiles) || !io::ReadSmiles(row.smiles).ok()) {
            continue;
        }
        SCOPED_TRACE(row.smiles);
        io::SmilesMolecule read = io::MoleculeOfSmiles(row.smiles);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(io::SmilesOf(*read.molecule), CanonicalOfSmiles(row.smiles));
        ++stereo;
    }
    EXPECT_GT(stereo, 20);
}

// The same molecules in 3D: each wedged neighbour raised, each hashed one lowered, the marks
// dropped; the chirality comes from the coordinates alone.
TEST(CoordinateStereoTest, ThreeDimensionalCoordinatesGiveTheChirality) {
    for (const char* smiles : {"N[C@@H](C)C(=O)O", "N[C@H](C)C(=O)O", "F[C@](Cl)(Br)I",
                               "C[C@H]1CC[C@@H](C)OC1", "O[C@@H]1[C@H](O)CCCC1"}) {
        SCOPED_TRACE(smiles);
        io::SmilesMolecule read = io::MoleculeOfSmiles(smiles);
        ASSERT_TRUE(read.ok());
        MoleculeTable table = StatedTable(*read.molecule);
        for (TableBond& bond : table.bonds) {
            if (bond.stereo == StereoMark::kWedge || bond.stereo == StereoMark::kHash) {
                table.atoms[static_cast<std::size_t>(bond.atom2)].z =
                    bond.stereo == StereoMark::kWedge ? 0.8 : -0.8;
                bond.stereo = StereoMark::kNone;
            }
        }
        io::PerceiveStereoFromCoordinates(table);
        EXPECT_EQ(io::CanonicalSmiles(table), CanonicalOfSmiles(smiles));
    }
}

// What the coordinates leave open states nothing: a wavy bond at the centre, a crossed double
// bond, every atom at the origin.
TEST(CoordinateStereoTest, OpenStereoStaysUnstated) {
    const auto smilesWith = [](const char* smiles, auto change) {
        io::SmilesMolecule read = io::MoleculeOfSmiles(smiles);
        EXPECT_TRUE(read.ok());
        MoleculeTable table = StatedTable(*read.molecule);
        change(table);
        io::PerceiveStereoFromCoordinates(table);
        return io::CanonicalSmiles(table);
    };
    EXPECT_EQ(smilesWith("N[C@@H](C)C(=O)O",
                         [](MoleculeTable& t) {
                             for (TableBond& bond : t.bonds) {
                                 if (bond.stereo != StereoMark::kNone) {
                                     bond.stereo = StereoMark::kEither;
                                 }
                             }
                         }),
              CanonicalOfSmiles("NC(C)C(=O)O"));
    EXPECT_EQ(smilesWith("F/C=C/Cl",
                         [](MoleculeTable& t) {
                             for (TableBond& bond : t.bonds) {
                                 if (bond.type == 2) {
                                     bond.stereo = StereoMark::kEitherDouble;
                                 }
                             }
                         }),
              CanonicalOfSmiles("FC=CCl"));
    EXPECT_EQ(smilesWith("F/C=C/Cl",
                         [](MoleculeTable& t) {
                             for (TableAtom& atom : t.atoms) {
                                 atom.x = atom.y = 0.0;
                             }
                         }),
              CanonicalOfSmiles("FC=CCl"));
}

}  // namespace
}  // namespace molstruct::testing
