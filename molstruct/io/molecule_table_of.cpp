#include "molstruct/io/molecule_table_of.h"

#include <string_view>

#include "molstruct/chemistry/atom_fields.h"
#include "molstruct/io/text_encoding.h"

namespace molstruct::io {
namespace {

// The first line of the molfile text, without its line end.
std::string NameOf(const CMolecule& molecule) {
    const std::wstring_view text = molecule.MolfileText().View();
    std::wstring_view line = text.substr(0, text.find(L'\n'));
    if (line.ends_with(L'\r')) {
        line.remove_suffix(1);
    }
    return ToUtf8(line);
}

TableAtom TableAtomOf(const Atom& atom) {
    TableAtom out;
    out.symbol = ToUtf8(AtomSymbol(atom).View());
    out.x = atom.GetX();
    out.y = atom.GetY();
    out.z = AtomZ(atom);
    out.charge = AtomCharge(atom);
    // The isotope entry, else what the atom line's mass difference makes of the element.
    const int isotope = AtomMassNumber(atom);
    out.massNumber = isotope != 0 ? isotope : AtomWrittenMassNumber(atom);
    out.radical = AtomRadical(atom);
    out.valence = AtomWrittenValence(atom);
    return out;
}

}  // namespace

MoleculeTable MoleculeTableOf(CMolecule& molecule) {
    MoleculeTable table;
    table.name = NameOf(molecule);
    table.atoms.reserve(static_cast<std::size_t>(molecule.GetNumAtoms()));
    // One atom is where it is; several at the origin have no coordinates.
    table.hasCoordinates = molecule.GetNumAtoms() < 2;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        table.atoms.push_back(TableAtomOf(molecule.GetAtomAt(i)));
        const TableAtom& atom = table.atoms.back();
        table.hasCoordinates =
            table.hasCoordinates || atom.x != 0.0 || atom.y != 0.0 || atom.z != 0.0;
    }
    table.bonds.reserve(static_cast<std::size_t>(molecule.GetNumBonds()));
    for (int i = 0; i < molecule.GetNumBonds(); ++i) {
        const Bond& bond = molecule.GetBondAt(i);
        table.bonds.push_back(
            {bond.GetAtom1() - 1, bond.GetAtom2() - 1, bond.GetOrder(), BondStereo(bond)});
    }
    return table;
}

}  // namespace molstruct::io
