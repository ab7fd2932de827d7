#pragma once

#include <optional>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/color.h"

namespace molstruct::studio {

// The colour the library draws each group of a method in, in group order. The exported API
// does not give a group's colour, so a copy of the molecule draws the method's groups into a
// recording device context: the last of its texts are the groups' names, in group order, each
// in its group's colour. A group whose name is not found there gets no colour.
std::vector<std::optional<COLORREF>> GroupColors(const CMolecule& molecule, int method);

}  // namespace molstruct::studio
