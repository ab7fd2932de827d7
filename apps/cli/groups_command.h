#pragma once

#include <string>
#include <vector>

#include "info_options.h"
#include "terminal.h"

namespace molstruct::cli {

extern const char* const kGroupsHelp;

// Reads the arguments after "groups" into the options of a groups run; throws UsageError for
// a bad one, and when no file is given without --help.
InfoOptions ParseGroupsOptions(std::vector<std::string> arguments);

// molstruct groups [--json] [--jobs N] FILE..., or the stored groups: --stored, --table, --fill
int RunGroups(std::vector<std::string> arguments, Terminal& terminal);

}  // namespace molstruct::cli
