#pragma once

#include "molstruct/platform/qt/dialog_template.h"

namespace molstruct {

// The dialog templates of the library: the functional group dialog and the two pages of the
// group-and-numbering property sheet.
const DialogTemplate& MolGroupDialogTemplate();
const DialogTemplate& FuncGroupPageTemplate();
const DialogTemplate& NumberAtomsPageTemplate();

}  // namespace molstruct
