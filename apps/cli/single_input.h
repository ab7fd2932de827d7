#pragma once

#include <string>
#include <vector>

namespace molstruct::cli {

// The options of a command that reads exactly one FILE (or "-"): --help or the file.
struct SingleInputOptions {
    bool help = false;
    std::string file;
};

SingleInputOptions ParseSingleInput(std::vector<std::string> arguments);

}  // namespace molstruct::cli
