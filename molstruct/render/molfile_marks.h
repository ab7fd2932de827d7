#pragma once
// What the depiction shows that the molecule model does not keep: the stereo mark of each bond,
// the isotope of each atom and the valences written in the atom lines, read again from the
// molecule's molfile text.
#include <vector>

#include "molstruct/model/molecule.h"

namespace molstruct {

// V2000 bond stereo codes; V3000 CFG values are mapped onto them.
enum class BondStereo { kNone, kWedge, kHash, kEither };

struct MolfileMarks {
    std::vector<BondStereo> bonds;  // per bond of the model; empty when the text disagrees
    std::vector<int> isotopes;      // mass number per atom of the model, 0 for natural
    // The total valence (bonds and hydrogens) written for each atom, -1 where none is.
    std::vector<int> valences;
};

// The marks of the molecule's molfile text (V2000 or V3000). Lines that hold no mark, or do not
// match the model's atoms and bonds, give none.
MolfileMarks ReadMolfileMarks(CMolecule& molecule);
// The same into marks, whose storage is reused.
void ReadMolfileMarks(CMolecule& molecule, MolfileMarks& marks);

}  // namespace molstruct
