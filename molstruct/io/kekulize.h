#pragma once

#include <vector>

#include "molstruct/model/molecule_table.h"

namespace molstruct::io {

// Gives the aromatic bonds of the table a Kekule form: every aromatic atom that takes a double
// bond (by its element, charge, stated hydrogens and other bonds; see TakesDoubleBond) gets
// exactly one, found as a perfect matching over the aromatic bonds between such atoms. The
// aromatic flags stay. Returns the atoms (0-based, ascending) of the aromatic systems that have
// no such form, and leaves the table unchanged then; empty on success.
std::vector<int> Kekulize(MoleculeTable& table);

}  // namespace molstruct::io
