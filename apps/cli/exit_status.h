#pragma once

namespace molstruct::cli {

// Exit statuses of the tool.
enum ExitStatus : int {
    kExitSuccess = 0,
    kExitNotMolfile = 1,  // a record was not a molfile
    kExitFailure = 2,     // usage and I/O errors
};

}  // namespace molstruct::cli
