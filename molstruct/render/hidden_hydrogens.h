#pragma once
// Explicit hydrogens that a picture can leave out without losing anything.
#include <vector>

#include "molstruct/model/molecule_table.h"

namespace molstruct {

// The indices, in increasing order, of the hydrogens that carry no information: written "H",
// of the natural isotope mixture, without charge, radical or atom class, with exactly one bond,
// a plain single bond without a stereo mark to an atom that is not a hydrogen. Deuterium,
// tritium, H+ and H-, the atoms of H2 and a hydrogen that bridges two atoms are kept.
std::vector<int> UninformativeHydrogens(const MoleculeTable& table);

}  // namespace molstruct
