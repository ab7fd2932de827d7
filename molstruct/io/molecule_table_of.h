#pragma once

#include "molstruct/platform/export.h"

#include "molstruct/model/molecule.h"
#include "molstruct/model/molecule_table.h"

namespace molstruct::io {

// The molecule as plain atoms and bonds, for the writers: the name is its molfile's first line
// (UTF-8); each atom keeps its symbol, coordinates, charge, mass number (its isotope entry, or
// what the atom line's mass difference makes of the element), radical and written valence, and
// each bond its order and stereo mark. No hydrogen counts are stated (the table gets -1). Bond
// atoms are taken as they are: a bond to an atom the molecule lacks stays so, and the writers
// reject it.
MOLSTRUCT_API MoleculeTable MoleculeTableOf(CMolecule& molecule);

}  // namespace molstruct::io
