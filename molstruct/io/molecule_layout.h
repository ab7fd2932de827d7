#pragma once
// The 2D layout of a CMolecule: whether it needs one, and the molecule again with the layout's
// coordinates.
#include <memory>

#include "molstruct/model/molecule.h"
#include "molstruct/model/molecule_table.h"

namespace molstruct::io {

// True when the molecule's molfile says its coordinates are 3D, or its atoms have no usable 2D
// coordinates (see NeedsLayout of a table).
bool NeedsLayout(CMolecule& molecule);

// A new molecule read from the molecule's molfile text with 2D coordinates from Layout2D in
// place of the atoms' own, atoms in the same order; null when that text cannot be rewritten.
std::unique_ptr<CMolecule> LaidOutMolecule(CMolecule& molecule);

}  // namespace molstruct::io
