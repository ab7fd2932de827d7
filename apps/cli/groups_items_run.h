#pragma once

#include <string>
#include <vector>

#include "terminal.h"

namespace molstruct::cli {

// What `molstruct groups` does with the groups stored in data items.
enum class StoredGroupsMode { kShow, kTable, kFill };

struct StoredGroupsOptions {
    StoredGroupsMode mode = StoredGroupsMode::kShow;
    bool json = false;
    std::vector<std::string> files;
    // --fill METHOD:NAME, --replace, -o OUT
    int fillMethod = 0;
    std::string fillName;  // UTF-8
    bool replace = false;
    std::string output;
};

// Reads the records of the files one by one, in order, and prints or writes what the mode asks;
// the problems of bad items go to the terminal per record. Exit status as the other commands.
int RunStoredGroups(const StoredGroupsOptions& options, Terminal& terminal);

}  // namespace molstruct::cli
