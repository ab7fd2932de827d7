#pragma once

#include <string>
#include <vector>

#include "terminal.h"

namespace molstruct::cli {

extern const char* const kConvertHelp;

// molstruct convert IN... -o OUT: the records of the inputs as an SD file, a SMILES file or a
// molfile.
int RunConvert(std::vector<std::string> arguments, Terminal& terminal);

}  // namespace molstruct::cli
