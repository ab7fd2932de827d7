#pragma once

#include <string>

#include "draw_options.h"
#include "molstruct/render/picture.h"

namespace molstruct::cli {

// Draws the content into the picture that options.output names, in options.format. False,
// with a one-line reason in error, when it cannot be written.
bool WritePicture(PictureContent& content, const DrawOptions& options, std::string& error);

// Writes bytes to path as ReplaceFile does: the old file stays whole when it fails; false
// with the system's reason in error.
bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace molstruct::cli
