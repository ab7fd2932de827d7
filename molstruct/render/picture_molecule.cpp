#include "molstruct/render/picture_molecule.h"

#include <algorithm>

#include "molstruct/io/molecule_layout.h"
#include "molstruct/io/molecule_table_of.h"
#include "molstruct/render/hidden_hydrogens.h"

namespace molstruct {
namespace {

bool WantsLayout(CMolecule& molecule, LayoutChoice layout) {
    switch (layout) {
        case LayoutChoice::kAuto:
            return io::NeedsLayout(molecule);
        case LayoutChoice::k2D:
            return true;
        case LayoutChoice::kFile:
            break;
    }
    return false;
}

// What a host set on the atoms and the molfile text does not hold.
void CopyAtomMarks(CMolecule& from, CMolecule& to) {
    const int count = std::min(from.GetNumAtoms(), to.GetNumAtoms());
    for (int i = 0; i < count; ++i) {
        to.GetAtomAt(i).SetUserNumber(from.GetAtomAt(i).GetUserNumber());
        to.GetAtomAt(i).SetSelected(from.GetAtomAt(i).IsSelected());
    }
}

}  // namespace

ModernMolecule PrepareModernMolecule(CMolecule& molecule, const PictureOptions& options) {
    ModernMolecule prepared;
    prepared.drawn = &molecule;
    if (molecule.GetNumAtoms() > 0 && WantsLayout(molecule, options.layout)) {
        prepared.laidOut = io::LaidOutMolecule(molecule);
        if (prepared.laidOut && prepared.laidOut->GetNumAtoms() == molecule.GetNumAtoms()) {
            CopyAtomMarks(molecule, *prepared.laidOut);
            prepared.drawn = prepared.laidOut.get();
        } else {
            prepared.laidOut.reset();
        }
    }
    if (options.hideHydrogens && !options.numbers) {
        prepared.hiddenAtoms = UninformativeHydrogens(io::MoleculeTableOf(molecule));
    }
    return prepared;
}

}  // namespace molstruct
