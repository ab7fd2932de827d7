#pragma once

#include <string>

#include "molstruct/model/molecule_table.h"
#include "molstruct/platform/export.h"

namespace molstruct::io {

// The canonical SMILES of a table: the same text for every order of its atoms. Atoms and bonds
// flagged aromatic are written in lower case and without bond symbols between them (the flags
// are taken as given, not perceived). Chirality and double-bond geometry are written where they
// tell two forms apart (see RankAtoms). Empty for an empty table, one with a bond to an atom it
// lacks, or one that would need more than 99 ring bonds open at once.
MOLSTRUCT_API std::string CanonicalSmiles(const MoleculeTable& table);

// CanonicalSmiles of a table whose aromaticity PerceiveAromaticity has set already (as
// SmilesTableOf gives it), without perceiving it again.
MOLSTRUCT_API std::string CanonicalSmilesOfPerceived(const MoleculeTable& table);

// The SMILES of a table as drawn: the walk starts at the first atom and takes neighbours in
// the order of the table, so that a table read from SMILES keeps its atom order; all the stereo
// of the table is written. Empty where CanonicalSmiles is.
MOLSTRUCT_API std::string AsDrawnSmiles(const MoleculeTable& table);

}  // namespace molstruct::io
