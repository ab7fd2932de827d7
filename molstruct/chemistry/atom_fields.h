#pragma once
// The fields of atoms and bonds that the model keeps to itself and the library's own chemistry,
// drawing and writers read: symbol, charge, radical, isotope, written valence, stereo mark.
// Internal: a host reads them from the molfile.
#include "molstruct/model/atom.h"
#include "molstruct/model/bond.h"
#include "molstruct/model/stereo_mark.h"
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
// The total valence (bonds and hydrogens) written in the atom's line, 0 to 14; -1 where none is.
MOLSTRUCT_API int AtomWrittenValence(const Atom& atom);
// The mass number the molfile writes for the atom: its isotope entry or MASS=, else the
// element's rounded weight plus the atom line's mass difference; 0 for the natural mixture and
// for a mass outside 1 to 999.
MOLSTRUCT_API int AtomWrittenMassNumber(const Atom& atom);
// The bond's stereo mark.
MOLSTRUCT_API StereoMark BondStereo(const Bond& bond);

}  // namespace molstruct
