#pragma once

#include "molstruct/model/molecule_table.h"

namespace molstruct::io {

// Flags as aromatic the atoms and bonds of the rings that pass a Hueckel rule on the table's
// Kekule bond orders: every ring of up to 12 atoms that is a smallest one through one of its
// bonds, and the union of two such rings sharing a bond, is aromatic when each of its atoms
// gives pi electrons (1 for a double bond in a ring; 2 for the lone pair of a trivalent N or P,
// a divalent O, S, Se or Te, or a carbanion; 0 for a carbon with an exocyclic double bond to
// N, O or S, a carbocation or a trivalent boron) and they add up to 4n + 2, and clears the
// flags of all others. A table with molfile aromatic bonds (type 4), or with a bond to an atom it
// lacks, is left as it is.
void PerceiveAromaticity(MoleculeTable& table);

}  // namespace molstruct::io
