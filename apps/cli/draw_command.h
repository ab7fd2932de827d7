#pragma once

#include <string>
#include <vector>

#include "terminal.h"

namespace molstruct::cli {

extern const char* const kDrawHelp;

// molstruct draw FILE -o OUT [--size WxH] [--numbers] [--record N] [--background COLOR]
// [--margin PX]
int RunDraw(std::vector<std::string> arguments, Terminal& terminal);

}  // namespace molstruct::cli
