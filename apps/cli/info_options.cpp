#include "info_options.h"

#include "info_command.h"
#include "text_encoding.h"
#include "worker_count.h"

namespace molstruct::cli {

const char* const kInfoHelp =
    "usage: molstruct info [--json [--data]] [--extended] [--field NAME]... [--no-rings]\n"
    "                      [--ring-budget N] [--jobs N] FILE...\n"
    "\n"
    "Reads molfiles and SD files (\"-\" is standard input) and reports each record: name,\n"
    "atoms, bonds, formula, molecular weight, rings, implicit hydrogens and bond table.\n"
    "One record is printed as a readable summary, several as a tab-separated table.\n"
    "\n"
    "  --json       one JSON object per record and line, in input order\n"
    "  --data       with --json: add \"data\", the record's SD data items, name to value\n"
    "  --extended   add the smallest set of smallest rings, the aromatic atoms, the\n"
    "               functional groups, the exact and average masses and the formula in\n"
    "               Hill order (to the JSON and to the summary of a single record)\n"
    "  --field NAME add a column with the value of the data item NAME (repeatable)\n"
    "  --no-rings   do not look for rings (leaves the \"rings\" and \"rings_complete\"\n"
    "               keys out)\n"
    "  --ring-budget N\n"
    "               let the ring search of a record do N units of work, N >= 0 (default:\n"
    "               the library's budget); a search that spends it reports the rings found\n"
    "               up to there, says so on standard error, marks the count in the table\n"
    "               with \"+\" and writes \"rings_complete\":false\n"
    "  --jobs N     read records on N threads (default: the number of cores)\n"
    "  --help       show this help\n"
    "\n"
    "Exit status: 0 when every record is a molfile, 1 when one is not, 2 for usage and\n"
    "I/O errors.\n";

namespace {

constexpr int kMaxJobs = 1024;

}  // namespace

bool TakeSharedInfoArgument(ArgumentReader& reader, InfoOptions& options) {
    std::string value;
    if (reader.IsFlag("--help")) {
        options.help = true;
    } else if (reader.IsFlag("--json")) {
        options.json = true;
    } else if (reader.TakeValue("--jobs", value)) {
        options.jobs = ParsePositiveInt("--jobs", value, kMaxJobs);
    } else if (!reader.IsOption()) {
        options.files.push_back(reader.Current());
    } else {
        return false;
    }
    return true;
}

void RequireInputFiles(const InfoOptions& options) {
    if (!options.help && options.files.empty()) {
        throw UsageError("no input file given (\"-\" reads standard input)");
    }
}

InfoOptions ParseInfoOptions(std::vector<std::string> arguments) {
    InfoOptions options;
    options.jobs = DefaultWorkerCount();
    ArgumentReader reader(std::move(arguments));
    std::string value;
    while (reader.Next()) {
        if (TakeSharedInfoArgument(reader, options)) {
            continue;
        }
        if (reader.IsFlag("--data")) {
            options.data = true;
        } else if (reader.IsFlag("--extended")) {
            options.extended = true;
        } else if (reader.TakeValue("--field", value)) {
            options.fields.push_back(DecodeInputText(value));
        } else if (reader.IsFlag("--no-rings")) {
            options.rings = false;
        } else if (reader.TakeValue("--ring-budget", value)) {
            options.ringBudget = ParseNonNegativeInt64("--ring-budget", value);
        } else {
            reader.RejectOption();
        }
    }
    RequireInputFiles(options);
    return options;
}

}  // namespace molstruct::cli
