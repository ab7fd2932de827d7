#pragma once

#include <string>

#include "draw_options.h"
#include "picture.h"

namespace molstruct::cli {

// Writes a PNG or PDF picture through the Qt painter context, which lives in a module that is
// loaded for this call only. In a build without Qt it only reports that these formats are
// missing.
bool WriteQtPicture(PictureContent& content, const DrawOptions& options, std::string& error);

// Where the tool looks for that module: beside its own library folder. Empty without Qt.
std::string QtModulePath();

}  // namespace molstruct::cli
