#pragma once

#include <string_view>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/export.h"
#include "molstruct/render/depiction.h"

namespace molstruct {

// The unique matches of a SMARTS pattern in the molecule, one unnamed halo each in the default
// highlight colour; throws SmartsSyntaxError for a pattern that cannot be read.
MOLSTRUCT_API std::vector<DepictionHighlight> PatternHighlights(CMolecule& molecule,
                                                                std::string_view smarts);

}  // namespace molstruct
