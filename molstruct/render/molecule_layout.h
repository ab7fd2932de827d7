#pragma once
// The 2D layout of a CMolecule: its atoms and bonds as a table, whether it needs a layout, and
// the molecule again with the layout's coordinates.
#include <memory>

#include "molstruct/model/molecule.h"
#include "molstruct/model/molecule_table.h"

namespace molstruct {

// The molecule's atoms (symbol, coordinates, charge, radical, isotope) and bonds (0-based
// atoms, order, stereo mark from the molfile text), in the model's order.
MoleculeTable MoleculeTableOf(CMolecule& molecule);

// True when the molecule's molfile says its coordinates are 3D, or its atoms have no usable 2D
// coordinates (see NeedsLayout of a table).
bool NeedsLayout(CMolecule& molecule);

// A new molecule read from the molecule's molfile text with 2D coordinates from Layout2D in
// place of the atoms' own, atoms in the same order; null when that text cannot be rewritten.
std::unique_ptr<CMolecule> LaidOutMolecule(CMolecule& molecule);

}  // namespace molstruct
