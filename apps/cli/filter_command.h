#pragma once

#include <string>
#include <vector>

#include "terminal.h"

namespace molstruct::cli {

extern const char* const kFilterHelp;

// "molstruct filter": writes the records of SD files that meet the conditions given.
int RunFilter(std::vector<std::string> arguments, Terminal& terminal);

}  // namespace molstruct::cli
