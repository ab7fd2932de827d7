#pragma once
// 2D coordinates for a molecule that has none or only 3D ones, and the decision when it needs
// them. Internal: the depiction lays out what it draws.
#include <cstddef>

#include "molstruct/model/molecule_table.h"

namespace molstruct {

// The length of a bond in a layout, in the units molfiles use.
inline constexpr double kLayoutBondLength = 1.5;

// A connected part with more atoms than this is not given to the layout engine; its atoms are
// put on a square grid of one bond length instead.
inline constexpr std::size_t kMaxLaidOutPartAtoms = 1000;

// Gives every atom of the table new 2D coordinates (z = 0) and sets hasCoordinates; atoms keep
// their indices. Each connected part is laid out on its own, bonds of kLayoutBondLength, and the
// parts are placed side by side from left to right, in rows when they are many. Bonds that name
// atoms outside the table or one atom twice are left out of the layout. Aromatic bonds (type 4)
// are laid out as alternating single and double bonds. A part the engine cannot lay out, or
// one that is too large, is put on the grid.
void Layout2D(MoleculeTable& table);

// True when the table's coordinates cannot be drawn as they are: it has none, an atom lies off
// the plane (z not 0), or more than one atom and all of them at one point.
bool NeedsLayout(const MoleculeTable& table);

}  // namespace molstruct
