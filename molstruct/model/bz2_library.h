#pragma once

#include <string>
#include <vector>

#include "molstruct/model/compressed_string.h"
#include "molstruct/platform/dynamic_library.h"

namespace molstruct {

// bzip2's result code for an output buffer that is too small.
inline constexpr int kBz2OutbuffFull = -8;

// The file names tried, in order: the one named by MOLSTRUCT_BZ2_LIBRARY when it is set and not
// empty, else the usual sonames of libbz2.
std::vector<std::string> Bz2LibraryFileNames();

// Opens the first candidate that exports both entry points, under their old names or with the
// "BZ2_" prefix. False, with library closed, when none does.
bool OpenBz2Library(DynamicLibrary& library, Bz2CompressFunction& compress,
                    Bz2DecompressFunction& decompress);

}  // namespace molstruct
