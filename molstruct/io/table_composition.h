#pragma once
// The formula and masses of a molecule table straight from its atoms.
#include "molstruct/chemistry/composition.h"
#include "molstruct/model/molecule_table.h"
#include "molstruct/platform/export.h"

namespace molstruct::io {

// The composition of a table a structure reader made, whose atoms state their hydrogens (an
// atom without a stated count counts none): the same as that of the molecule made of the
// table's molfile text (MolfileOfReadTable), without making it.
MOLSTRUCT_API MolecularComposition CompositionOfReadTable(const MoleculeTable& table);

}  // namespace molstruct::io
