#pragma once

#include "info_options.h"
#include "output.h"
#include "terminal.h"

namespace molstruct::cli {

// Reads the files of options record after record, inspects the records on the jobs' threads,
// writes what they show in input order and the messages to the terminal; returns the exit
// status.
int RunInfoOnFiles(InfoOptions options, Terminal& terminal);
// The same, with what would go to standard output handed to records instead.
int RunInfoOnFiles(InfoOptions options, Terminal& terminal, Output::Writer records);

}  // namespace molstruct::cli
