/*
 * Runs the filter command: reads the arguments into FilterOptions, builds a RecordFilter from the
 * conditions and lets io::InspectFiles pass the records kept to an output. RunFilter drives these
 * steps and ties them by reference: the selector refers to the filter, and the sinks to the
 * output, the SMILES writer and the terminal, so all of them have to live until InspectFiles
 * returns. Mistakes in the arguments leave as UsageError, while failures in opening, running or
 * closing become the exit status.
 */
#include "filter_command.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "arguments.h"
#include "exit_status.h"
#include "filter_output.h"
#include "filter_smiles.h"
#include "molstruct/io/info_run.h"
#include "molstruct/search/record_filter.h"
#include "molstruct/search/smarts_parser.h"
#include "output.h"
#include "worker_count.h"

namespace molstruct::cli {

// The defaults and exit statuses told here are set in FilterOptions, ParseFilterOptions and
// ExitStatusOf, so a change there needs one here.
const char* const kFilterHelp =
    "usage: molstruct filter [--smarts P]... [--not --smarts P]... [--where EXPR]\n"
    "                        [--records LIST] [--name TEXT]... [--format F]\n"
    "                        [-o FILE] [--count] [--jobs N] FILE...\n"
    "\n"
    "Reads molfiles and SD files (\"-\" is standard input, .gz files are inflated) and writes\n"
    "the records that meet every condition given, in input order; without a condition every\n"
    "record. SD output is each record's own text as read, data items included.\n"
    "\n"
    "  --smarts P     the record's molecule holds the SMARTS pattern P (repeatable: all must\n"
    "                 match); a record that is not a sound molfile matches no pattern\n"
    "  --not          the next --smarts must not match\n"
    "  --where EXPR   an expression over the record's values, for example\n"
    "                 'weight < 250 and atoms >= 10', 'field(\"ACTIVITY\") > 5',\n"
    "                 'not (name ~ \"acid\")'. Values: atoms, bonds, weight, formula, name,\n"
    "                 record, valid, rings, hydrogens, field(\"NAME\") (a data item, compared\n"
    "                 as a number when both sides are numbers); operators < <= > >= = == !=,\n"
    "                 ~ (contains, letters in either case), !~, and, or, not, parentheses\n"
    "  --records LIST record numbers in each file, such as 1-10,15\n"
    "  --name TEXT    the record's name is TEXT (repeatable: any of them)\n"
    "  --format F     sdf (the default); jsonl: each kept record's 'info --json' line;\n"
    "                 smiles: its canonical SMILES, a tab and its name, a line each (a\n"
    "                 record without a molecule is left out with a message)\n"
    "  -o FILE        write to FILE (gzip when it ends in .gz) instead of standard output;\n"
    "                 FILE appears only when the run succeeded and is never an input\n"
    "  --count        print only the number of records kept\n"
    "  --jobs N       read records on N threads (default: the number of cores)\n"
    "  --help         show this help\n"
    "\n"
    "Exit status: 0 on success, 1 when a record could not be read or copied whole, 2 for\n"
    "usage and I/O errors.\n";

namespace {

constexpr int kMaxJobs = 1024;

// RunFilter empties this in steps: the conditions move into the filter, then the files into the
// run. The other members stay readable to the end.
struct FilterOptions {
    bool help = false;
    RecordFilterOptions conditions;
    enum class Format { kSdf, kJsonl, kSmiles } format = Format::kSdf;
    bool count = false;
    int jobs = 0;
    std::string output;
    std::vector<std::string> files;
};

// Reads the option's expression; UsageError names where it is wrong.
WhereExpression ParseWhere(const std::string& text) {
    try {
        return WhereExpression::Parse(text);
    } catch (const WhereSyntaxError& error) {
        throw UsageError(std::string("--where: ") + error.what());
    }
}

// Handles the options that choose records; false means that the argument is none of them and is
// still to be dealt with. negateNext belongs to the caller's loop and carries a --not over to the
// next argument.
bool TakeCondition(ArgumentReader& reader, FilterOptions& options, bool& negateNext) {
    std::string value;
    if (reader.TakeValue("--smarts", value)) {
        // Stored as text with its sign and parsed only in MakeFilter. --smarts A --not --smarts B
        // gives {A, false} and {B, true}.
        options.conditions.patterns.push_back({value, negateNext});
        negateNext = false;
    } else if (reader.IsFlag("--not")) {
        negateNext = true;
    } else if (reader.TakeValue("--where", value)) {
        // Patterns and names add up, but there is room for one expression only, so a second one is
        // refused rather than silently replacing the first.
        if (options.conditions.where) {
            throw UsageError("--where is given twice; join the expressions with 'and'");
        }
        options.conditions.where = ParseWhere(value);
    } else if (reader.TakeValue("--records", value)) {
        try {
            options.conditions.records = RecordNumbers::Parse(value);
        } catch (const std::invalid_argument& error) {
            throw UsageError(std::string("--records: ") + error.what());
        }
    } else if (reader.TakeValue("--name", value)) {
        options.conditions.names.push_back(value);
    } else {
        return false;
    }
    return true;
}

// Compares exactly, so "SDF" in capitals is an unknown format.
FilterOptions::Format FormatNamed(const std::string& name) {
    if (name == "sdf") {
        return FilterOptions::Format::kSdf;
    }
    if (name == "jsonl") {
        return FilterOptions::Format::kJsonl;
    }
    if (name == "smiles") {
        return FilterOptions::Format::kSmiles;
    }
    throw UsageError("--format: unknown format '" + name + "' (sdf, jsonl or smiles)");
}

FilterOptions ParseFilterOptions(std::vector<std::string> arguments) {
    FilterOptions options;
    // Set before the loop so that --jobs can override it.
    options.jobs = DefaultWorkerCount();
    ArgumentReader reader(std::move(arguments));
    std::string value;
    bool negateNext = false;
    while (reader.Next()) {
        // Checked before the argument is consumed, because TakeCondition clears negateNext when it
        // takes the pattern. The prefix test also lets the pattern be joined to the option, as in
        // --smarts=P; --not --count or a doubled --not throws.
        if (negateNext && !reader.IsFlag("--smarts") &&
            reader.Current().rfind("--smarts", 0) != 0) {
            throw UsageError("--not must be followed by --smarts");
        }
        if (TakeCondition(reader, options, negateNext)) {
            continue;
        }
        if (reader.IsHelp()) {
            options.help = true;
        } else if (reader.TakeValue("--format", value)) {
            options.format = FormatNamed(value);
        } else if (reader.TakeValue("-o", value)) {
            options.output = value;
        } else if (reader.IsFlag("--count")) {
            options.count = true;
        } else if (reader.TakeValue("--jobs", value)) {
            options.jobs = ParsePositiveInt("--jobs", value, kMaxJobs);
        } else if (!reader.IsOption()) {
            options.files.push_back(reader.Current());
        } else {
            reader.RejectOption();
        }
    }
    // The check in the loop needs an argument after --not, so a --not at the very end is caught
    // here.
    if (negateNext) {
        throw UsageError("--not must be followed by --smarts");
    }
    if (!options.help && options.files.empty()) {
        throw UsageError("no input file given (\"-\" reads standard input)");
    }
    return options;
}

// A malformed pattern shows up only here, after --help has been answered. A malformed --where or
// --records has already thrown during parsing, even next to --help.
RecordFilter MakeFilter(RecordFilterOptions conditions) {
    try {
        return RecordFilter(std::move(conditions));
    } catch (const SmartsSyntaxError& error) {
        throw UsageError(std::string("--smarts: ") + error.what());
    }
}

// Moves the file names out of options, so whatever else needs them must read them before this
// call. The result keeps a reference to filter and must not outlive it.
io::InfoRunOptions RunOptionsOf(FilterOptions& options, const RecordFilter& filter) {
    io::InfoRunOptions run;
    run.files = std::move(options.files);
    run.jobs = options.jobs;
    if (options.format == FilterOptions::Format::kJsonl) {
        run.format = io::RecordFormat::kJsonLine;
        run.inspect = {true, false, false, false, false};
    } else {
        // SMILES output asks for the record's text as well; the sink in RunFilter sends it through
        // SmilesLineWriter.
        run.format = io::RecordFormat::kRecordText;
        run.inspect.data = true;  // copied with the record
    }
    // Keeps a true set above and otherwise follows what the filter needs for its conditions.
    run.inspect.data = run.inspect.data || filter.NeedsData();
    run.selector = [&filter] { return filter.MakeSelector(); };
    if (options.format == FilterOptions::Format::kSmiles) {
        // Wraps the selector set just above, so this has to come after that assignment.
        run.selector = RequiringMolecule(std::move(run.selector));
        // The SMILES written keep the stereo of SMILES lines, as info --identifiers does.
        run.structureLayout = io::SmilesLayout::kForStereo;
    }
    return run;
}

// A failure outranks unreadable records: a failed run with three invalid records gives 2, not 1.
int ExitStatusOf(const io::InfoRunResult& result) {
    if (result.failed) {
        return kExitFailure;
    }
    return result.invalid > 0 ? kExitNotMolfile : kExitSuccess;
}

int PrintHelp() {
    // Close decides the status, so help that could not be written out gives 2.
    Output output;
    output.Write(kFilterHelp);
    return output.Close() ? kExitSuccess : kExitFailure;
}

}  // namespace

int RunFilter(std::vector<std::string> arguments, Terminal& terminal) {
    FilterOptions options = ParseFilterOptions(std::move(arguments));
    if (options.help) {
        return PrintHelp();
    }
    // Built before the output is opened, so a bad pattern ends the command without touching the
    // output.
    const RecordFilter filter = MakeFilter(std::move(options.conditions));
    // Has to come before RunOptionsOf, which leaves options.files moved from. With --count the
    // name given to -o is not passed on.
    FilterOutput output(options.count ? std::string() : options.output, options.files);
    if (!output.Open()) {
        terminal.Message(output.Error());
        return kExitFailure;
    }
    const bool count = options.count;
    const bool smiles = options.format == FilterOptions::Format::kSmiles;
    const io::InfoRunOptions run = RunOptionsOf(options, filter);
    SmilesLineWriter smilesLines([&output](std::string_view lines) { return output.Write(lines); });
    const io::InfoRunSinks sinks{
        [&output, &smilesLines, count, smiles](std::string_view bytes) {
            // With --count the bytes are dropped and the sink reports success; the number comes
            // from result.written after the run.
            return count || (smiles ? smilesLines.Write(bytes) : output.Write(bytes));
        },
        [&terminal](std::string_view lines) { terminal.WriteLines(lines); },
        {}};
    const io::InfoRunResult result = io::InspectFiles(run, sinks);
    if (result.failed && !options.output.empty()) {
        return kExitFailure;  // the output file is not made: the temporary one goes
    }
    // A run that reports itself stopped prints no number, since its count would not cover all the
    // input.
    if (count && !result.stopped) {
        output.Write(std::to_string(result.written) + "\n");
    }
    if (!output.Close()) {
        terminal.Message(output.Error());
        return kExitFailure;
    }
    // A failed run without -o also gets this far, so the status must still come from the result
    // and not only from a successful Close.
    return ExitStatusOf(result);
}

}  // namespace molstruct::cli
