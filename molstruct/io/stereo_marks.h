#pragma once

#include "molstruct/model/molecule_table.h"
#include "molstruct/platform/export.h"

namespace molstruct::io {

// Turns the stereo of a table with 2D coordinates into the marks a drawing shows: each atom with
// a chirality gets a wedge or a hash on one of its single bonds (turned to start at the atom),
// chosen so that the drawing has the chirality; with markUnknownDoubleBonds, each double bond
// that could have two geometries but states none (outside rings of fewer than 8 atoms, with two
// different neighbours at an end that has two) is marked as of either geometry. Marks already
// set stay; a table without coordinates is left as it is.
MOLSTRUCT_API void SetStereoMarks(MoleculeTable& table, bool markUnknownDoubleBonds);

}  // namespace molstruct::io
