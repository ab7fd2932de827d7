#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "molstruct/chemistry/atom_fields.h"
#include "molstruct/chemistry/composition.h"
#include "molstruct/io/molecule_table_of.h"
#include "molstruct/io/molfile_writer.h"
#include "molstruct/io/sd_file.h"
#include "molstruct/io/smiles_molecule.h"
#include "molstruct/io/smiles_writer.h"
#include "molstruct/io/table_composition.h"
#include "molstruct/io/text_encoding.h"
#include "smiles_cases.h"

namespace molstruct::testing {
namespace {

CMolecule& Read(io::SmilesMolecule& read) {
    EXPECT_TRUE(read.ok());
    EXPECT_NE(read.molecule, nullptr);
    return *read.molecule;
}

TEST(SmilesMoleculeTest, MoleculeHasAtomsBondsAndLaidOutCoordinates) {
    io::SmilesMolecule read = io::MoleculeOfSmiles("c1ccccc1C(=O)[O-].[Na+]", "benzoate");
    CMolecule& molecule = Read(read);
    EXPECT_EQ(molecule.GetNumAtoms(), 10);
    EXPECT_EQ(molecule.GetNumBonds(), 9);
    EXPECT_EQ(io::ToUtf8(GetComposition(molecule).formulaHill.View()), "C7H5NaO2");
    EXPECT_TRUE(molecule.MolfileText().View().starts_with(L"benzoate\n"));
    int distinct = 0;
    for (int i = 1; i < molecule.GetNumAtoms(); ++i) {
        const Atom& a = molecule.GetAtomAt(i);
        const Atom& first = molecule.GetAtomAt(0);
        distinct += a.GetX() != first.GetX() || a.GetY() != first.GetY() ? 1 : 0;
    }
    EXPECT_EQ(distinct, molecule.GetNumAtoms() - 1);
}

// The mark on the chiral carbon of each form: its bond and whether it is a wedge.
std::pair<int, StereoMark> ChiralMark(const char* smiles) {
    io::SmilesMolecule read = io::MoleculeOfSmiles(smiles);
    CMolecule& molecule = Read(read);
    std::pair<int, StereoMark> found{-1, StereoMark::kNone};
    int marks = 0;
    for (int b = 0; b < molecule.GetNumBonds(); ++b) {
        const Bond& bond = molecule.GetBondAt(b);
        const StereoMark mark = BondStereo(bond);
        if (mark == StereoMark::kWedge || mark == StereoMark::kHash) {
            ++marks;
            found = {b, mark};
            EXPECT_EQ(bond.GetAtom1(), 2) << smiles;  // from the chiral carbon, 1-based
        }
    }
    EXPECT_EQ(marks, 1) << smiles;
    return found;
}

// The composition of the reader's table is the molecule's (charges with default and stated
// hydrogens, isotopes, explicit hydrogen atoms, salts), to the last bit of the masses.
TEST(SmilesMoleculeTest, CompositionOfTheTableIsTheMolecules) {
    int compared = 0;
    for (const SmilesCase& row : ReadSmilesCases()) {
        io::SmilesReadResult table = io::ReadSmiles(row.smiles);
        if (!table.ok()) {
            continue;
        }
        SCOPED_TRACE(row.smiles);
        const MolecularComposition fromTable = io::CompositionOfReadTable(table.table);
        io::SmilesMolecule read = io::MoleculeOfSmiles(row.smiles, {}, io::SmilesLayout::kNone);
        const MolecularComposition fromMolecule = GetComposition(Read(read));
        EXPECT_EQ(io::ToUtf8(fromTable.formulaHill.View()),
                  io::ToUtf8(fromMolecule.formulaHill.View()));
        EXPECT_EQ(fromTable.averageMass, fromMolecule.averageMass);
        EXPECT_EQ(fromTable.exactMass, fromMolecule.exactMass);
        ++compared;
    }
    EXPECT_GT(compared, 300);
}

// The SMILES of a molecule read from a molfile states the hydrogens its formula counts: charged
// ring atoms with a valence field (pyridinium's N written "4") get the valence's hydrogens, not
// the charge's on top; D and T are written as hydrogen isotopes.
TEST(SmilesMoleculeTest, SmilesOfMoleculesReadBackToTheirFormula) {
    for (const char* name :
         {"charged_aromatic_rings.sdf", "hydrogen_mass_cases.sdf", "pubchem.200.sdf"}) {
        io::SdFile file(std::string(MOLSTRUCT_TEST_DATA_DIR) + "/" + name);
        io::SdFileRecord record;
        while (file.Next(record)) {
            SCOPED_TRACE(std::string(name) + " record " + std::to_string(record.number));
            const std::string smiles = io::SmilesOf(record.molecule);
            io::SmilesMolecule read = io::MoleculeOfSmiles(smiles, {}, io::SmilesLayout::kNone);
            EXPECT_EQ(io::ToUtf8(GetComposition(Read(read)).formulaHill.View()),
                      io::ToUtf8(GetComposition(record.molecule).formulaHill.View()))
                << smiles;
        }
        EXPECT_TRUE(file.Failure().empty());
    }
}

// Symbols that name no element (a query atom, an R group) are the wildcard, D and T hydrogen
// isotopes: every SMILES written reads again.
TEST(SmilesMoleculeTest, AtomsWithoutAnElementSymbolAreWrittenAsWildcards) {
    for (const char* symbol : {"A", "Q", "R#", "Xx"}) {
        SCOPED_TRACE(symbol);
        MoleculeTable table;
        table.atoms.resize(3);
        table.atoms[0].symbol = symbol;
        table.atoms[1].symbol = "C";
        table.atoms[2].symbol = "D";
        table.bonds = {{0, 1, 1}, {1, 2, 1}};
        CMolecule molecule;
        molecule.ParseLines(io::DecodeInputText(io::MolfileText(table)));
        const std::string smiles = io::SmilesOf(molecule);
        EXPECT_EQ(smiles, "*C[2H]");
        EXPECT_TRUE(io::ReadSmiles(smiles).ok());
    }
}

// A triene whose middle double bond is drawn crossed: the outer geometries' marks would give it
// one, so the canonical text states none; the text as drawn states what the marks say.
TEST(SmilesMoleculeTest, MarksThatWouldStateACrossedBondsGeometryAreLeftOut) {
    io::SmilesMolecule read = io::MoleculeOfSmiles("F/C=C/C=C/C=C/F");
    MoleculeTable table = io::MoleculeTableOf(Read(read));
    for (TableBond& bond : table.bonds) {
        if (bond.type == 2 && (bond.atom1 == 3 || bond.atom2 == 3)) {
            bond.stereo = StereoMark::kEitherDouble;
        }
    }
    CMolecule molecule;
    molecule.ParseLines(io::DecodeInputText(io::MolfileText(table)));
    EXPECT_EQ(io::SmilesOf(molecule), "C(=CC=CF)C=CF");
    EXPECT_EQ(io::SmilesOf(molecule, io::SmilesForm::kAsDrawn), "F/C=C/C=C/C=C/F");
}

TEST(SmilesMoleculeTest, ChiralCentreGetsOneWedgeOrHashFromIt) {
    const std::pair<int, StereoMark> l = ChiralMark("N[C@@H](C)C(=O)O");
    const std::pair<int, StereoMark> d = ChiralMark("N[C@H](C)C(=O)O");
    EXPECT_NE(l, d);  // the same layout; the two forms are drawn apart
}

TEST(SmilesMoleculeTest, ErrorsAreTheReadersAndGiveNoMolecule) {
    io::SmilesMolecule read = io::MoleculeOfSmiles("CC1CCC");
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.molecule, nullptr);
    ASSERT_TRUE(read.error.has_value());
    EXPECT_EQ(read.error->message, io::ReadSmiles("CC1CCC").error->message);
    EXPECT_NE(read.error->message.find("ring bond 1"), std::string::npos);
}

TEST(SmilesMoleculeTest, SmilesOfMoleculeIsCanonicalForAnyAtomOrder) {
    const std::string expected = io::CanonicalSmiles(io::ReadSmiles("OC(=O)c1ccncc1").table);
    for (const char* smiles : {"OC(=O)c1ccncc1", "c1cc(C(O)=O)ccn1", "n1ccc(cc1)C(=O)O"}) {
        io::SmilesMolecule read = io::MoleculeOfSmiles(smiles);
        EXPECT_EQ(io::SmilesOf(Read(read)), expected) << smiles;
    }
    io::SmilesMolecule read = io::MoleculeOfSmiles("[NH4+].[Cl-]");
    EXPECT_EQ(io::SmilesOf(Read(read), io::SmilesForm::kAsDrawn), "[NH4+].[Cl-]");
}

TEST(SmilesMoleculeTest, LargeMoleculeIsWrittenAsV3000) {
    std::string chain;
    for (int i = 0; i < 1200; ++i) {
        chain += 'C';
    }
    io::SmilesMolfile text = io::MolfileOfSmiles(chain, {}, io::SmilesLayout::kNone);
    ASSERT_TRUE(text.ok());
    EXPECT_NE(text.molfile.find("V3000"), std::string::npos);
    io::SmilesMolecule read = io::MoleculeOfSmiles(chain);
    EXPECT_EQ(Read(read).GetNumAtoms(), 1200);
}

// A molfile whose bond names an atom past its count is a molecule a host may still hold; its
// SMILES are empty rather than read past the atoms.
TEST(SmilesMoleculeTest, SmilesOfMoleculeWithBondToMissingAtomIsEmpty) {
    CMolecule molecule;
    molecule.ParseLines(
        io::DecodeInputText("bond_atom_past_count\n  handmade\n\n"
                            "  3  2  0  0  0  0  0  0  0  0999 V2000\n"
                            "    0.0000    0.0000    0.0000 C   0  0  0  0\n"
                            "    1.5000    0.0000    0.0000 C   0  0  0  0\n"
                            "    2.2500    1.2990    0.0000 O   0  0  0  0\n"
                            "  1  7  1  0\n"
                            "  2  3  1  0\n"
                            "M  END\n"));
    ASSERT_EQ(molecule.GetNumBonds(), 2);
    EXPECT_EQ(io::SmilesOf(molecule), "");
    EXPECT_EQ(io::SmilesOf(molecule, io::SmilesForm::kAsDrawn), "");
}

}  // namespace
}  // namespace molstruct::testing
