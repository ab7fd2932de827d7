#pragma once

#include <string>
#include <vector>

#include "terminal.h"

namespace molstruct::cli {

extern const char* const kInfoHelp;

// molstruct info [--json] [--no-rings] [--jobs N] FILE...
int RunInfo(std::vector<std::string> arguments, Terminal& terminal);

}  // namespace molstruct::cli
