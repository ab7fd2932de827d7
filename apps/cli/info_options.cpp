#include "info_options.h"

#include "info_command.h"
#include "molstruct/io/text_encoding.h"
#include "worker_count.h"

namespace molstruct::cli {

const char* const kInfoHelp =
    "usage: molstruct info [--format table|tsv|json | --json | --summary] [--data]\n"
    "                      [--extended] [--host-values] [--field NAME]... [--no-rings]\n"
    "                      [--ring-budget N] [--smarts P] [--jobs N] FILE...\n"
    "\n"
    "Reads molfiles and SD files (\"-\" is standard input), checks each record and reports it:\n"
    "name, whether it is valid (its errors and warnings, each naming its line), atoms, bonds,\n"
    "formula in Hill order with the charge, average molecular weight, the smallest set of\n"
    "smallest rings, implicit hydrogens and bond table. A record with errors has no formula,\n"
    "weight or rings. Records are printed as a tab-separated table with a header line, one row\n"
    "per record, however many there are.\n"
    "\n"
    "  --format F   table (the default) or tsv: the tab-separated table; json: one JSON\n"
    "               object per record and line, in input order\n"
    "  --json       the same as --format json\n"
    "  --summary    a readable summary of each record, each followed by a blank line\n"
    "  --data       with --format json: add \"data\", the record's SD data items, name to\n"
    "               value (the table shows data items with --field)\n"
    "  --extended   with --format json or --summary: add the aromatic atoms, the functional\n"
    "               groups and the exact mass\n"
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
    "  --smarts P   with --format json: add \"matches\", the unique matches of the SMARTS\n"
    "               pattern P, each the 0-based atoms in pattern order (at most 1000)\n"
    "  --jobs N     read records on N threads (default: the number of cores)\n"
    "  --help       show this help\n"
    "\n"
    "Exit status: 0 when every record is a valid molfile, 1 when one is not, 2 for usage and\n"
    "I/O errors.\n";

namespace {

constexpr int kMaxJobs = 1024;

const char* FormatName(InfoFormat format) {
    switch (format) {
        case InfoFormat::kTable:
            return "table";
        case InfoFormat::kTsv:
            return "tsv";
        case InfoFormat::kJson:
            return "json";
    }
    return "table";
}

InfoFormat ParseFormat(const std::string& value) {
    for (const InfoFormat format : {InfoFormat::kTable, InfoFormat::kTsv, InfoFormat::kJson}) {
        if (value == FormatName(format)) {
            return format;
        }
    }
    throw UsageError("--format: unknown format '" + value + "' (table, tsv or json)");
}

// The format the option asks for, refused when an earlier --format or --json asked for
// another.
void SetFormat(InfoOptions& options, InfoFormat format, const std::string& option) {
    if (options.format && *options.format != format) {
        throw UsageError(option + " conflicts with " + options.formatOption);
    }
    options.format = format;
    options.formatOption = option;
}

// Refuses what the chosen output cannot show, and --summary beside a format.
void CheckOutputChoice(const InfoOptions& options) {
    if (options.summary && options.format) {
        throw UsageError("--summary conflicts with " + options.formatOption);
    }
    const std::string shown =
        options.summary ? std::string("the summary")
                        : std::string("the ") +
                              FormatName(options.format.value_or(InfoFormat::kTable)) + " format";
    if (options.data && !options.json) {
        throw UsageError("--data cannot be shown in " + shown +
                         ": use --format json, or --field NAME for a column");
    }
    if (options.smarts && !options.json) {
        throw UsageError("--smarts cannot be shown in " + shown + ": use --format json");
    }
    if (options.extended && !options.json && !options.summary) {
        throw UsageError("--extended cannot be shown in " + shown +
                         ": use --format json or --summary");
    }
}

}  // namespace

bool TakeSharedInfoArgument(ArgumentReader& reader, InfoOptions& options) {
    std::string value;
    if (reader.IsHelp()) {
        options.help = true;
    } else if (reader.IsFlag("--json")) {
        SetFormat(options, InfoFormat::kJson, "--json");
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
        if (reader.TakeValue("--format", value)) {
            SetFormat(options, ParseFormat(value), "--format " + value);
        } else if (reader.IsFlag("--summary")) {
            options.summary = true;
        } else if (reader.IsFlag("--data")) {
            options.data = true;
        } else if (reader.IsFlag("--extended")) {
            options.extended = true;
        } else if (reader.IsFlag("--host-values")) {
            options.hostValues = true;
        } else if (reader.TakeValue("--field", value)) {
            options.fields.push_back(io::DecodeInputText(value));
        } else if (reader.IsFlag("--no-rings")) {
            options.rings = false;
        } else if (reader.TakeValue("--smarts", value)) {
            options.smarts = value;
        } else if (reader.TakeValue("--ring-budget", value)) {
            options.ringBudget = ParseNonNegativeInt64("--ring-budget", value);
        } else {
            reader.RejectOption();
        }
    }
    options.json = options.format == InfoFormat::kJson;
    RequireInputFiles(options);
    CheckOutputChoice(options);
    return options;
}

}  // namespace molstruct::cli
