#include "molstruct/render/molecule_layout.h"

#include <cstddef>
#include <string>
#include <utility>

#include "molstruct/chemistry/atom_fields.h"
#include "molstruct/platform/utf8.h"
#include "molstruct/render/layout_2d.h"
#include "molstruct/render/molfile_coordinates.h"
#include "molstruct/render/molfile_marks.h"

namespace molstruct {
namespace {

StereoMark TableStereo(BondStereo stereo, int order) {
    switch (stereo) {
        case BondStereo::kWedge:
            return StereoMark::kWedge;
        case BondStereo::kHash:
            return StereoMark::kHash;
        case BondStereo::kEither:
            return order == 2 ? StereoMark::kEitherDouble : StereoMark::kEither;
        default:
            return StereoMark::kNone;
    }
}

TableAtom TableAtomOf(const Atom& atom) {
    TableAtom entry;
    entry.symbol = ToUtf8(AtomSymbol(atom).View());
    entry.x = atom.GetX();
    entry.y = atom.GetY();
    entry.z = AtomZ(atom);
    entry.charge = AtomCharge(atom);
    entry.massNumber = AtomMassNumber(atom);
    entry.radical = AtomRadical(atom);
    return entry;
}

bool AllAtOrigin(const MoleculeTable& table) {
    for (const TableAtom& atom : table.atoms) {
        if (atom.x != 0.0 || atom.y != 0.0 || atom.z != 0.0) {
            return false;
        }
    }
    return true;
}

}  // namespace

MoleculeTable MoleculeTableOf(CMolecule& molecule) {
    MoleculeTable table;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        table.atoms.push_back(TableAtomOf(molecule.GetAtomAt(i)));
    }
    const MolfileMarks marks = ReadMolfileMarks(molecule);
    for (int i = 0; i < molecule.GetNumBonds(); ++i) {
        const Bond& bond = molecule.GetBondAt(i);
        TableBond entry;
        entry.atom1 = bond.GetAtom1() - 1;
        entry.atom2 = bond.GetAtom2() - 1;
        entry.type = bond.GetOrder();
        if (static_cast<std::size_t>(i) < marks.bonds.size()) {
            entry.stereo = TableStereo(marks.bonds[static_cast<std::size_t>(i)], entry.type);
        }
        table.bonds.push_back(entry);
    }
    table.hasCoordinates = table.atoms.size() < 2 || !AllAtOrigin(table);
    return table;
}

bool NeedsLayout(CMolecule& molecule) {
    return MolfileHeaderSays3D(molecule.MolfileText().View()) ||
           NeedsLayout(MoleculeTableOf(molecule));
}

std::unique_ptr<CMolecule> LaidOutMolecule(CMolecule& molecule) {
    MoleculeTable table = MoleculeTableOf(molecule);
    Layout2D(table);
    std::wstring text = MolfileWithCoordinates(molecule.MolfileText().View(), table);
    if (text.empty()) {
        return nullptr;
    }
    auto laidOut = std::make_unique<CMolecule>();
    laidOut->ParseLines(CString(std::move(text)));
    return laidOut;
}

}  // namespace molstruct
