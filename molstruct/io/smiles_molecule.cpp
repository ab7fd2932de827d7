#include "molstruct/io/smiles_molecule.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "molstruct/chemistry/charged_valence.h"
#include "molstruct/chemistry/implicit_hydrogens.h"
#include "molstruct/model/element_symbols.h"
#include "molstruct/model/periodic_table.h"

#include "molstruct/io/coordinate_stereo.h"
#include "molstruct/io/molecule_table_of.h"
#include "molstruct/io/molfile_writer.h"
#include "molstruct/io/smiles_writer.h"
#include "molstruct/io/stereo_marks.h"
#include "molstruct/io/table_aromaticity.h"
#include "molstruct/io/text_encoding.h"
#include "molstruct/render/layout_2d.h"

namespace molstruct::io {
namespace {

// The hydrogens a molecule's valence rules give an atom of the table without a written
// valence (bonds at their Kekule orders).
int DefaultHydrogens(const TableAtom& atom, int bondOrders) {
    const CString symbol = DecodeInputText(atom.symbol);
    const int atomicNumber = PeriodicTable::GetAtomicNumber(symbol);
    if (!HasImplicitHydrogens(atomicNumber)) {
        return 0;
    }
    const long long capacity =
        ChargedValence(atomicNumber, PeriodicTable::GetValence(symbol), atom.charge) -
        RadicalElectrons(atom.radical);
    return capacity > bondOrders ? static_cast<int>(capacity - bondOrders) : 0;
}

// A written valence counts bonds and hydrogens, which a molecule reads as the valence before
// the atom's charge and radical; so a charged atom or a radical whose hydrogens the valence rules
// give states none, and a molecule reads the count it has.
void LeaveDefaultHydrogens(MoleculeTable& table) {
    std::vector<int> bondOrders(table.atoms.size(), 0);
    for (const TableBond& bond : table.bonds) {
        bondOrders[static_cast<std::size_t>(bond.atom1)] += bond.type;
        bondOrders[static_cast<std::size_t>(bond.atom2)] += bond.type;
    }
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        TableAtom& atom = table.atoms[i];
        if ((atom.charge != 0 || atom.radical != 0) &&
            atom.hydrogens == DefaultHydrogens(atom, bondOrders[i])) {
            atom.hydrogens = -1;
        }
    }
}

// An atom as SMILES can write it: D and T are hydrogen of mass 2 and 3 ([2H], [3H]) unless a mass
// is given, and a symbol that names no element (A, Q, R#, a pseudo atom) is the wildcard "*".
void MakeWritableInSmiles(TableAtom& atom) {
    if (atom.symbol == "D" || atom.symbol == "T") {
        atom.massNumber = atom.massNumber > 0 ? atom.massNumber : (atom.symbol == "D" ? 2 : 3);
        atom.symbol.assign(1, 'H');
    } else if (AtomicNumber(atom.symbol) < 0) {
        atom.symbol.assign(1, '*');
    }
}

bool StatesStereo(const MoleculeTable& table) {
    return std::any_of(table.atoms.begin(), table.atoms.end(),
                       [](const TableAtom& atom) { return atom.chirality != Chirality::kNone; }) ||
           std::any_of(table.bonds.begin(), table.bonds.end(), [](const TableBond& bond) {
               return bond.geometry != DoubleBondGeometry::kNone;
           });
}

}  // namespace

std::string MolfileOfReadTable(MoleculeTable& table, SmilesLayout layout) {
    LeaveDefaultHydrogens(table);
    if (layout == SmilesLayout::kLaidOut ||
        (layout == SmilesLayout::kForStereo && StatesStereo(table))) {
        Layout2D(table);
        SetStereoMarks(table, true);
    }
    std::string molfile;
    AppendMolfile(table, molfile);
    return molfile;
}

SmilesMolfile MolfileOfSmiles(std::string_view smiles, std::string_view name, SmilesLayout layout) {
    SmilesReadResult read = ReadSmiles(smiles);
    SmilesMolfile result;
    if (!read.ok()) {
        result.error = std::move(read.error);
        return result;
    }
    read.table.name = name;
    result.molfile = MolfileOfReadTable(read.table, layout);
    return result;
}

SmilesMolecule MoleculeOfSmiles(std::string_view smiles, std::string_view name,
                                SmilesLayout layout) {
    SmilesMolfile text = MolfileOfSmiles(smiles, name, layout);
    SmilesMolecule result;
    if (!text.ok()) {
        result.error = std::move(text.error);
        return result;
    }
    result.molecule = std::make_unique<CMolecule>();
    result.molecule->ParseLines(DecodeInputText(text.molfile));
    return result;
}

MoleculeTable SmilesTableOf(CMolecule& molecule) {
    MoleculeTable table = MoleculeTableOf(molecule);
    const std::vector<int> hydrogens = ImplicitHydrogenCounts(molecule);
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        table.atoms[i].hydrogens = hydrogens[i];
        MakeWritableInSmiles(table.atoms[i]);
    }
    PerceiveStereoFromCoordinates(table);
    PerceiveAromaticity(table);
    return table;
}

std::string SmilesOf(CMolecule& molecule, SmilesForm form) {
    const MoleculeTable table = SmilesTableOf(molecule);
    return form == SmilesForm::kCanonical ? CanonicalSmilesOfPerceived(table)
                                          : AsDrawnSmiles(table);
}

}  // namespace molstruct::io
