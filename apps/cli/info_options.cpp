#include "info_options.h"

#include "info_command.h"
#include "text_encoding.h"
#include "worker_count.h"

namespace molstruct::cli {

const char* const kInfoHelp =
    "usage: molstruct info [--json [--data]] [--extended] [--host-values] [--field NAME]...\n"
    "                      [--no-rings] [--ring-budget N] [--jobs N] FILE...\n"
    "\n"
    "Reads molfiles and SD files (\"-\" is standard input), checks each record and reports it:\n"
    "name, whether it is valid (its errors and warnings, each naming its line), atoms, bonds,\n"
    "formula in Hill order with the charge, average molecular weight, the smallest set of\n"
    "smallest rings, implicit hydrogens and bond table. A record with errors has no formula,\n"
    "weight or rings. One record is printed as a readable summary, several as a tab-separated\n"
    "table.\n"
    "\n"
    "  --json       one JSON object per record and line, in input order\n"
    "  --data       with --json: add \"data\", the record's SD data items, name to value\n"
    "  --extended   add the aromatic atoms, the functional groups and the exact mass (to the\n"
    "               JSON and to the summary of a single record)\n"
    "  --host-values\n"
    "               add the molecule's own formula, weight and ring walk (every cycle the\n"
    "               walk meets): \"host_formula\", \"host_weight\", \"host_rings\" and\n"
    "               \"host_rings_complete\", and columns in the table\n"
    "  --field NAME add a column with the value of the data item NAME (repeatable)\n"
    "  --no-rings   do not look for rings (leaves the \"rings\" and \"rings_complete\"\n"
    "               keys out, and \"host_rings\" and \"host_rings_complete\")\n"
    "  --ring-budget N\n"
    "               let the ring perception and the ring walk of a record each do N units of\n"
    "               work, N >= 0 (default: the library's budgets); a search that spends it\n"
    "               reports the rings found up to there, says so on standard error, marks\n"
    "               the count in the table with \"+\" and writes \"rings_complete\":false\n"
    "               (\"host_rings_complete\":false for the walk)\n"
    "  --jobs N     read records on N threads (default: the number of cores)\n"
    "  --help       show this help\n"
    "\n"
    "Exit status: 0 when every record is a valid molfile, 1 when one is not, 2 for usage and\n"
    "I/O errors.\n";

namespace {

constexpr int kMaxJobs = 1024;

}  // namespace

bool TakeSharedInfoArgument(ArgumentReader& reader, InfoOptions& options) {
    std::string value;
    if (reader.IsHelp()) {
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
        } else if (reader.IsFlag("--host-values")) {
            options.hostValues = true;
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
