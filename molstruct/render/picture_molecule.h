#pragma once
// A molecule as the modern style of a picture draws it: laid out in 2D when its coordinates
// cannot be drawn as they are, and with the hydrogens the picture leaves out.
#include <memory>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/export.h"
#include "molstruct/render/picture_options.h"

namespace molstruct {

struct ModernMolecule {
    std::unique_ptr<CMolecule> laidOut;  // the molecule with a 2D layout, when it got one
    CMolecule* drawn = nullptr;          // laidOut, else the molecule itself
    std::vector<int> hiddenAtoms;        // 0-based, for DepictionOptions::hiddenAtoms
};

// The molecule to draw for the options' layout and hydrogens. A layout keeps the atom order,
// user numbers and selection, so groups, numbers and highlights stay on their atoms.
MOLSTRUCT_API ModernMolecule PrepareModernMolecule(CMolecule& molecule,
                                                   const PictureOptions& options);

}  // namespace molstruct
