#pragma once
// The symbol, the charge and the radical of an atom, which the atom model keeps to itself and the
// library's own chemistry reads (hydrogens, drawing). Internal: a host reads them from the molfile.
#include "molstruct/model/atom.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// The atom's symbol (Atom::GetId) without a copy.
const CString& AtomSymbol(const Atom& atom);
MOLSTRUCT_API int AtomCharge(const Atom& atom);
MOLSTRUCT_API int AtomRadical(const Atom& atom);
// The third coordinate, which drawing leaves out.
MOLSTRUCT_API double AtomZ(const Atom& atom);

}  // namespace molstruct
