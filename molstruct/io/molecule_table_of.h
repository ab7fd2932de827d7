#pragma once

#include "molstruct/platform/export.h"

#include "molstruct/model/molecule.h"
#include "molstruct/model/molecule_table.h"

namespace molstruct::io {

// The molecule as plain atoms and bonds, for the writers: the name is its molfile's first line
// (UTF-8), and each atom keeps its symbol, coordinates, charge, mass number and radical. Stated
// hydrogen counts and bond stereo marks are not taken (the table gets -1 and none). Bond atoms
// are taken as they are: a bond to an atom the molecule lacks stays so, and the writers reject it.
MOLSTRUCT_API MoleculeTable MoleculeTableOf(CMolecule& molecule);

}  // namespace molstruct::io
