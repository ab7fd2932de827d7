#include "info_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "arguments.h"
#include "exit_status.h"
#include "info_output.h"
#include "molstruct/io/info_run.h"
#include "molstruct/search/smarts_parser.h"
#include "molstruct/search/substructure_matcher.h"
#include "progress_bar.h"

namespace molstruct::cli {
namespace {

// Sum of the sizes of the inputs, or -1 when one of them has no known size.
std::int64_t TotalInputSize(const std::vector<std::string>& files) {
    std::int64_t total = 0;
    for (const std::string& file : files) {
        struct stat info {};
        const int status = file == "-" ? ::fstat(STDIN_FILENO, &info) : ::stat(file.c_str(), &info);
        if (status != 0 || !S_ISREG(info.st_mode)) {
            return -1;
        }
        total += static_cast<std::int64_t>(info.st_size);
    }
    return total;
}

io::RecordFormat FormatOf(const InfoOptions& options) {
    if (options.groups) {
        return options.json ? io::RecordFormat::kGroupsJson : io::RecordFormat::kGroupsText;
    }
    if (options.json) {
        return io::RecordFormat::kJsonLine;
    }
    return options.summary ? io::RecordFormat::kSummary : io::RecordFormat::kTableRow;
}

// What each record's info holds: the JSON lines name no atom symbols; the groups need the
// perceived chemistry and nothing else.
io::InspectOptions InspectOptionsOf(const InfoOptions& options) {
    if (options.groups) {
        return {false, !options.json, false, true};
    }
    io::InspectOptions inspect{options.rings, !options.json, options.KeepsData(), options.extended,
                               options.hostValues};
    inspect.identifiers = options.identifiers || options.extended;
    return inspect;
}

io::InfoRunOptions RunOptionsOf(InfoOptions options) {
    io::InfoRunOptions run;
    run.format = FormatOf(options);
    run.inspect = InspectOptionsOf(options);
    // The stereo of SMILES lines reaches their identifiers through the layout.
    run.structureLayout =
        run.inspect.identifiers ? io::SmilesLayout::kForStereo : io::SmilesLayout::kNone;
    run.jobs = options.jobs;
    run.perceptionBudget = options.ringBudget;
    run.fields = std::move(options.fields);
    run.files = std::move(options.files);
    return run;
}

int ExitStatusOf(const io::InfoRunResult& result) {
    if (result.failed) {
        return kExitFailure;
    }
    return result.invalid > 0 ? kExitNotMolfile : kExitSuccess;
}

std::optional<SubstructureMatcher> MatcherOf(const std::optional<std::string>& smarts) {
    if (!smarts) {
        return std::nullopt;
    }
    try {
        return SubstructureMatcher(*smarts);
    } catch (const SmartsSyntaxError& error) {
        throw UsageError(std::string("--smarts: ") + error.what());
    }
}

}  // namespace

int RunInfoOnFiles(InfoOptions options, Terminal& terminal) {
    const bool lines = options.WritesLines();
    const std::optional<SubstructureMatcher> matcher = MatcherOf(options.smarts);
    io::InfoRunOptions run = RunOptionsOf(std::move(options));
    run.inspect.matcher = matcher ? &*matcher : nullptr;
    InfoOutput output(lines, run.Columns(), run.fields);
    const std::int64_t totalBytes = TotalInputSize(run.files);
    ProgressBar progress(terminal, totalBytes,
                         ProgressBar::Wanted(totalBytes, terminal.ShowsProgress(),
                                             Terminal::StandardOutputIsTerminal()));
    const io::InfoRunSinks sinks{
        [&output](std::string_view bytes) {
            output.WriteRecords(bytes);
            return !output.Failed();
        },
        [&terminal](std::string_view messageLines) { terminal.WriteLines(messageLines); },
        [&progress](std::uint64_t bytes, std::uint64_t records) {
            progress.Update(bytes, records);
        }};
    const io::InfoRunResult result = io::InspectFiles(run, sinks);
    progress.Finish();
    if (!output.Close()) {
        terminal.Message(std::string("write error on standard output: ") +
                         std::strerror(output.Error()));
        return kExitFailure;
    }
    return ExitStatusOf(result);
}

}  // namespace molstruct::cli
