#pragma once

#include <string>
#include <vector>

#include "terminal.h"

namespace molstruct::cli {

extern const char* const kCompressHelp;
extern const char* const kDecompressHelp;

// molstruct compress FILE|-: the compressed string of the file's molfile.
int RunCompress(std::vector<std::string> arguments, Terminal& terminal);
// molstruct decompress FILE|-: the molfile that a compressed string holds.
int RunDecompress(std::vector<std::string> arguments, Terminal& terminal);

}  // namespace molstruct::cli
