#include "groups_command.h"

#include "exit_status.h"
#include "info_files.h"
#include "output.h"
#include "worker_count.h"

namespace molstruct::cli {

const char* const kGroupsHelp =
    "usage: molstruct groups [--json] [--jobs N] FILE...\n"
    "\n"
    "Reads molfiles and SD files (\"-\" is standard input) and prints the functional groups\n"
    "of each record, with the aromaticity the library perceives: for each record its number\n"
    "and name, then one line per group with its name (its type when it has none), its atoms\n"
    "as 1-based numbers with their symbols, its type and its environment.\n"
    "\n"
    "  --json       one JSON object per record and line, in input order: \"record\",\n"
    "               \"name\", \"valid\" and \"functional_groups\" (0-based atom indices)\n"
    "  --jobs N     read records on N threads (default: the number of cores)\n"
    "  --help       show this help\n"
    "\n"
    "Exit status: 0 when every record is a molfile, 1 when one is not, 2 for usage and\n"
    "I/O errors.\n";

InfoOptions ParseGroupsOptions(std::vector<std::string> arguments) {
    InfoOptions options;
    options.groups = true;
    options.rings = false;
    options.jobs = DefaultWorkerCount();
    ArgumentReader reader(std::move(arguments));
    while (reader.Next()) {
        if (!TakeSharedInfoArgument(reader, options)) {
            reader.RejectOption();
        }
    }
    RequireInputFiles(options);
    return options;
}

int RunGroups(std::vector<std::string> arguments, Terminal& terminal) {
    InfoOptions options = ParseGroupsOptions(std::move(arguments));
    if (options.help) {
        Output output;
        output.Write(kGroupsHelp);
        return output.Close() ? kExitSuccess : kExitFailure;
    }
    return RunInfoOnFiles(std::move(options), terminal);
}

}  // namespace molstruct::cli
