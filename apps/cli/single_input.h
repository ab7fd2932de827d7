#pragma once

#include <string>
#include <vector>

namespace molstruct::cli {

// The options of a command that reads exactly one FILE (or "-"): --help, the file, and
// --record N where the command takes it.
struct SingleInputOptions {
    bool help = false;
    std::string file;
    int record = 0;  // the record asked for with --record, 0 when none was
};

// Throws UsageError for a bad argument, and for --record unless takesRecord.
SingleInputOptions ParseSingleInput(std::vector<std::string> arguments, bool takesRecord = false);

}  // namespace molstruct::cli
