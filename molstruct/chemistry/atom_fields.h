#pragma once
// The symbol, the charge, the radical and the isotope of an atom, which the atom model keeps to
// itself and the library's own chemistry reads (hydrogens, drawing, masses). Internal: a host
// reads them from the molfile.
#include "molstruct/model/atom.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// The atom's symbol (Atom::GetId) without a copy.
const CString& AtomSymbol(const Atom& atom);
MOLSTRUCT_API int AtomCharge(const Atom& atom);
MOLSTRUCT_API int AtomRadical(const Atom& atom);
// The mass number of the atom's isotope; 0 for the natural mixture.
MOLSTRUCT_API int AtomMassNumber(const Atom& atom);
// The third coordinate, which drawing leaves out.
MOLSTRUCT_API double AtomZ(const Atom& atom);

}  // namespace molstruct
