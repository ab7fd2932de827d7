#pragma once

#include <string>

#include "molstruct/platform/export.h"

namespace molstruct {

// Reads the whole file at path (UTF-8 file name) into bytes. Returns false, with bytes empty,
// when the file cannot be opened or read.
MOLSTRUCT_API bool ReadWholeFile(const std::string& path, std::string& bytes);

}  // namespace molstruct
