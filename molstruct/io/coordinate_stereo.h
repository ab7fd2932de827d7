#pragma once
// The stereo a drawing or a 3D structure shows, read from its coordinates and bond marks.
#include "molstruct/model/molecule_table.h"
#include "molstruct/platform/export.h"

namespace molstruct::io {

// Sets the chirality of each atom that a wedge or hash starts at (in 3D, of each atom with four
// neighbours, hydrogens counted, from where they lie) and the geometry of each double bond
// outside rings of fewer than 8 atoms from the sides its neighbours lie on. Atoms state their
// hydrogens (the reference order of a chirality puts a stated single hydrogen first). Nothing is
// set where the coordinates leave it open: atoms on a line or at one point, a wavy bond at the
// atom, a crossed double bond; nothing at all in a table with a bond to an atom it lacks.
MOLSTRUCT_API void PerceiveStereoFromCoordinates(MoleculeTable& table);

}  // namespace molstruct::io
