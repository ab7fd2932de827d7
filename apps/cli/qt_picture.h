#pragma once

#include <string>

#include "draw_options.h"
#include "molstruct/model/molecule.h"

namespace molstruct::cli {

// Writes a PNG or PDF picture through the Qt painter context. In a build without Qt it only
// reports that these formats are missing.
bool WriteQtPicture(CMolecule& molecule, const DrawOptions& options, std::string& error);

}  // namespace molstruct::cli
