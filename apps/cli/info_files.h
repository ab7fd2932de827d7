#pragma once

#include "info_options.h"
#include "terminal.h"

namespace molstruct::cli {

// Reads the files of options record after record, inspects the records on the jobs' threads,
// writes what they show to standard output in input order and the messages to the terminal;
// returns the exit status.
int RunInfoOnFiles(InfoOptions options, Terminal& terminal);

}  // namespace molstruct::cli
