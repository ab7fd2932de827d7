#include "info_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "arguments.h"
#include "exit_status.h"
#include "info_format.h"
#include "input_file.h"
#include "message_context.h"
#include "molstruct/model/molecule.h"
#include "ordered_pipeline.h"
#include "output.h"
#include "progress_bar.h"
#include "record_info.h"
#include "sd_reader.h"
#include "text_encoding.h"
#include "worker_count.h"

namespace molstruct::cli {

const char* const kInfoHelp =
    "usage: molstruct info [--json [--data]] [--field NAME]... [--no-rings] [--ring-budget N]\n"
    "                      [--jobs N] FILE...\n"
    "\n"
    "Reads molfiles and SD files (\"-\" is standard input) and reports each record: name,\n"
    "atoms, bonds, formula, molecular weight, rings, implicit hydrogens and bond table.\n"
    "One record is printed as a readable summary, several as a tab-separated table.\n"
    "\n"
    "  --json       one JSON object per record and line, in input order\n"
    "  --data       with --json: add \"data\", the record's SD data items, name to value\n"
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

constexpr std::size_t kBatchRecords = 128;
constexpr std::size_t kBatchBytes = std::size_t{512} << 10;
constexpr int kMaxJobs = 1024;
// Inputs opened at most before their turn.
constexpr std::size_t kOpenAhead = 8;
// Messages of one batch held back for writing in input order; beyond this the worker waits
// for the batch's turn and writes them, so that a flood of messages takes bounded memory.
constexpr std::size_t kHeldMessageBytes = std::size_t{64} << 10;

struct InfoOptions {
    bool help = false;
    bool json = false;
    bool data = false;
    std::vector<CString> fields;
    bool rings = true;
    int jobs = 0;
    std::optional<std::int64_t> ringBudget;
    std::vector<std::string> files;
};

InfoOptions ParseInfoOptions(std::vector<std::string> arguments) {
    InfoOptions options;
    options.jobs = DefaultWorkerCount();
    ArgumentReader reader(std::move(arguments));
    std::string value;
    while (reader.Next()) {
        if (reader.IsFlag("--help")) {
            options.help = true;
        } else if (reader.IsFlag("--json")) {
            options.json = true;
        } else if (reader.IsFlag("--data")) {
            options.data = true;
        } else if (reader.TakeValue("--field", value)) {
            options.fields.push_back(DecodeInputText(value));
        } else if (reader.IsFlag("--no-rings")) {
            options.rings = false;
        } else if (reader.TakeValue("--jobs", value)) {
            options.jobs = ParsePositiveInt("--jobs", value, kMaxJobs);
        } else if (reader.TakeValue("--ring-budget", value)) {
            options.ringBudget = ParseNonNegativeInt64("--ring-budget", value);
        } else if (reader.IsOption()) {
            reader.RejectOption();
        } else {
            options.files.push_back(reader.Current());
        }
    }
    if (!options.help && options.files.empty()) {
        throw UsageError("no input file given (\"-\" reads standard input)");
    }
    return options;
}

// The records of one batch. With workers, a record whose texts are bytes of a file is passed
// by its offsets, and the worker reads the batch's stretch of the file itself, so that the
// reading thread copies nothing and the copying is shared out. Other records are packed into
// the batch's text, so that a batch costs one allocation and not one per record (the reading
// thread allocates what the workers free).
struct PackedRecord {
    int number = 0;
    bool inInput = false;  // the starts are offsets in the input, else in the batch's text
    std::uint64_t nameStart = 0;
    std::size_t nameSize = 0;
    std::uint64_t molfileStart = 0;
    std::size_t molfileSize = 0;
    bool oversized = false;
    std::uint64_t dataStart = 0;
    std::size_t dataSize = 0;
    bool dataOversized = false;
};

struct Batch {
    std::uint64_t sequence = 0;  // of the batch in the pipeline
    std::size_t file = 0;
    bool first = false;
    // Message lines of the reading thread, in a batch without records; failure: they report
    // an input that could not be read.
    std::string note;
    bool failure = false;
    std::string text;
    std::vector<PackedRecord> records;
    // The input the records passed by offset lie in, and the stretch of it they cover.
    std::shared_ptr<const InputFile> input;
    std::uint64_t stretchStart = 0;
    std::uint64_t stretchEnd = 0;
    std::size_t bytes = 0;  // of the names and molfiles

    bool HasStretch() const { return stretchEnd > stretchStart; }

    void Add(const SdRecordView& record, const SdRecordPlace& place, bool byOffset) {
        bytes += record.name.size() + record.molfile.size() + record.data.size();
        if (byOffset && place.inInput) {
            const std::uint64_t start = std::min(place.name, place.molfile);
            const std::uint64_t end =
                std::max({place.name + record.name.size(), place.molfile + record.molfile.size(),
                          place.data + record.data.size()});
            if (!HasStretch()) {
                stretchStart = start;
            }
            stretchEnd = end;
            records.push_back({record.number, true, place.name, record.name.size(), place.molfile,
                               record.molfile.size(), record.oversized, place.data,
                               record.data.size(), record.dataOversized});
            return;
        }
        const std::uint64_t start = text.size();
        records.push_back({record.number, false, start, record.name.size(),
                           start + record.name.size(), record.molfile.size(), record.oversized,
                           start + record.name.size() + record.molfile.size(), record.data.size(),
                           record.dataOversized});
        text.append(record.name);
        text.append(record.molfile);
        text.append(record.data);
    }
    // The record, its texts taken from the batch's text or from stretch, the bytes read from
    // stretchStart on (fewer than asked for when the file has shrunk since).
    SdRecordView View(const PackedRecord& packed, std::string_view stretch) const {
        const std::string_view from = packed.inInput ? stretch : std::string_view(text);
        const std::uint64_t base = packed.inInput ? stretchStart : 0;
        return {packed.number,
                Slice(from, packed.nameStart - base, packed.nameSize),
                Slice(from, packed.molfileStart - base, packed.molfileSize),
                packed.oversized,
                Slice(from, packed.dataStart - base, packed.dataSize),
                packed.dataOversized};
    }
    static std::string_view Slice(std::string_view from, std::uint64_t start, std::size_t size) {
        return start < from.size() ? from.substr(static_cast<std::size_t>(start), size)
                                   : std::string_view();
    }
};

struct BatchResult {
    std::string text;
    std::string messages;  // message lines of the batch, written in input order
    std::string summary;   // of the single record of the first batch
    std::size_t records = 0;
    std::size_t invalid = 0;
    std::size_t file = 0;
    int readError = 0;     // errno of a failed read of the batch's stretch
    bool failure = false;  // an input could not be read
};

// What one worker keeps from batch to batch.
struct WorkerState {
    RecordInspector inspector;
    std::string stretch;  // the bytes of the batch's records passed by offset
};

// Spent buffers kept for reuse. Batch texts go back to the reading thread and result texts to
// the workers instead of being freed on another thread than the one that allocated them; at
// most the buffers in flight exist at once.
template <typename Buffer>
class BufferPool {
  public:
    // A spent buffer, or an empty one when none is left.
    Buffer Take() {
        const std::lock_guard lock(m_mutex);
        if (m_spare.empty()) {
            return Buffer();
        }
        Buffer buffer = std::move(m_spare.back());
        m_spare.pop_back();
        return buffer;
    }
    void Give(Buffer buffer) {
        const std::lock_guard lock(m_mutex);
        m_spare.push_back(std::move(buffer));
    }

  private:
    std::mutex m_mutex;
    std::vector<Buffer> m_spare;
};

// An input opened ahead of its turn, or the errno value of its failed opening.
struct OpenedInput {
    std::shared_ptr<InputFile> input;
    int error = 0;
};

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

class InfoRun {
  public:
    InfoRun(InfoOptions options, Terminal& terminal)
        : m_options(std::move(options)), m_terminal(terminal) {
        for (const std::string& file : m_options.files) {
            m_displayNames.push_back(InputDisplayName(file));
            m_fileTexts.push_back(DecodeInputText(m_displayNames.back()));
        }
        m_workers.resize(static_cast<std::size_t>(m_options.jobs));
    }

    int Run() {
        const std::int64_t totalBytes = TotalInputSize(m_options.files);
        ProgressBar progress(m_terminal, totalBytes,
                             ProgressBar::Wanted(totalBytes, Terminal::StandardErrorIsTerminal(),
                                                 Terminal::StandardOutputIsTerminal()));
        {
            const int workers = m_options.jobs > 1 ? m_options.jobs : 0;
            Pipeline pipeline(
                workers, static_cast<std::size_t>(m_options.jobs) * 4,
                [this](Batch& batch, int worker) { return Work(batch, worker); },
                [this](BatchResult& result) { Consume(result); });
            m_pipeline = &pipeline;
            for (std::size_t file = 0; file < m_options.files.size() && !Stopped(); ++file) {
                ReadFile(file, TakeNextInput(), progress);
            }
            pipeline.Finish();
            m_pipeline = nullptr;
        }
        progress.Finish();
        FinishOutput();
        if (!m_output.Close()) {
            m_terminal.Message(std::string("write error on standard output: ") +
                               std::strerror(m_output.Error()));
            return kExitFailure;
        }
        if (m_failed) {
            return kExitFailure;
        }
        return m_invalid > 0 ? kExitNotMolfile : kExitSuccess;
    }

  private:
    using Pipeline = OrderedPipeline<Batch, BatchResult>;

    // The data items are read for the JSON's "data" and for the fields.
    bool KeepsData() const {
        return (m_options.json && m_options.data) || !m_options.fields.empty();
    }

    // After a failed write nothing more is read, worked on or reported.
    bool Stopped() const { return m_stopped.load(std::memory_order_relaxed); }

    // The input of the next file, opened with those after it up to the lookahead: compressed ones
    // are inflated on threads of their own meanwhile, so that several of them inflate at once.
    OpenedInput TakeNextInput() {
        const std::size_t lookahead =
            m_options.jobs > 1 ? std::min<std::size_t>(m_options.jobs, kOpenAhead) : 1;
        while (m_opened.size() < lookahead && m_nextToOpen < m_options.files.size()) {
            OpenedInput opened;
            opened.input = InputFile::Open(m_options.files[m_nextToOpen++], opened.error);
            m_opened.push_back(std::move(opened));
        }
        OpenedInput opened = std::move(m_opened.front());
        m_opened.pop_front();
        return opened;
    }

    void ReadFile(std::size_t file, OpenedInput opened, ProgressBar& progress) {
        const std::string& name = m_displayNames[file];
        const std::shared_ptr<InputFile> input = std::move(opened.input);
        if (!input) {
            Note(file, name + ": " + std::strerror(opened.error), true);
            return;
        }
        // Workers read the records of a file themselves; a pipe or terminal can be read once
        // only, and with one job the record is read on this thread anyway.
        const bool byOffset = m_options.jobs > 1 && input->KnownSize() >= 0;
        SdReader reader(*input);
        reader.KeepData(KeepsData());
        Batch batch = NewBatch(file, !m_submittedAny, input);
        std::size_t records = 0;
        SdRecordView record;
        SdRecordPlace place;
        while (!Stopped() && reader.Next(record, place)) {
            ++records;
            // A record put together by the reader (one longer than a chunk, perhaps very long)
            // starts a batch of its own, so that no stretch that a worker reads spans it.
            if (byOffset && !place.inInput && batch.HasStretch()) {
                Submit(batch);
                batch = NewBatch(file, false, input);
            }
            batch.Add(record, place, byOffset);
            if (batch.records.size() >= kBatchRecords || batch.bytes >= kBatchBytes) {
                Submit(batch);
                batch = NewBatch(file, false, input);
                progress.Update(m_bytesBefore + input->FileBytesFor(reader.BytesRead()),
                                m_recordsRead + records);
            }
        }
        if (Stopped()) {
            return;
        }
        if (!batch.records.empty()) {
            Submit(batch);
        }
        m_bytesBefore += input->FileBytesFor(reader.BytesRead());
        m_recordsRead += records;
        if (reader.Failed()) {
            Note(file, name + ": " + input->ReadFailure(reader.Error()), true);
        } else if (records == 0) {
            Note(file, name + ": no molfile in it", false);
            m_noRecordFiles = true;
        }
    }

    Batch NewBatch(std::size_t file, bool first, std::shared_ptr<const InputFile> input) {
        Batch batch = m_spareBatches.Take();
        batch.text.clear();
        batch.records.clear();
        batch.note.clear();
        batch.failure = false;
        batch.file = file;
        batch.first = first;
        batch.input = std::move(input);
        batch.stretchStart = 0;
        batch.stretchEnd = 0;
        batch.bytes = 0;
        batch.records.reserve(kBatchRecords);
        return batch;
    }

    void Submit(Batch& batch) {
        m_submittedAny = true;
        SubmitInOrder(batch);
    }

    // A message of the reading thread, passed through the pipeline so that it comes after the
    // messages of the records read before it.
    void Note(std::size_t file, std::string_view text, bool failure) {
        Batch batch = NewBatch(file, false, nullptr);
        Terminal::AppendMessageLine(batch.note, text);
        batch.failure = failure;
        SubmitInOrder(batch);
    }

    void SubmitInOrder(Batch& batch) {
        batch.sequence = m_submitted++;
        m_pipeline->Submit(std::move(batch));
    }

    BatchResult Work(Batch& batch, int worker) {
        BatchResult result;
        result.file = batch.file;
        result.text = m_spareTexts.Take();
        result.text.clear();
        if (batch.records.empty()) {
            result.messages = std::move(batch.note);
            result.failure = batch.failure;
        } else if (!Stopped()) {
            const HeldMessages held(result.messages, kHeldMessageBytes,
                                    [this, sequence = batch.sequence](std::string& lines) {
                                        WriteMessagesInTurn(sequence, lines);
                                    });
            InspectBatch(batch, StateOf(worker), result);
        }
        batch.input.reset();
        m_spareBatches.Give(std::move(batch));
        return result;
    }

    void InspectBatch(const Batch& batch, WorkerState& state, BatchResult& result) {
        const std::string& name = m_displayNames[batch.file];
        const std::string_view stretch = ReadStretch(batch, state.stretch, result);
        if (result.readError != 0) {
            m_terminal.Message(name + ": read error: " + std::strerror(result.readError));
            result.failure = true;
        }
        const bool withFile = m_options.files.size() > 1;
        // The JSON lines name no atom symbols.
        const InspectOptions inspect{m_options.rings, !m_options.json, KeepsData()};
        result.text.reserve(batch.bytes / 2);
        for (const PackedRecord& packed : batch.records) {
            if (Stopped()) {
                return;
            }
            const RecordInfo& info =
                state.inspector.Inspect(batch.View(packed, stretch), name, inspect);
            ReportProblems(name, info, result);
            if (m_options.json) {
                AppendJsonLine(result.text, info, withFile ? &m_fileTexts[batch.file] : nullptr);
            } else {
                AppendTableRow(result.text, info, name, withFile, m_options.fields);
                if (batch.first && batch.records.size() == 1) {
                    AppendSummary(result.summary, info, m_options.fields);
                }
            }
        }
        result.records = batch.records.size();
    }

    // A record that is not a molfile, or whose ring search was cut, gets a message line.
    void ReportProblems(const std::string& name, const RecordInfo& info, BatchResult& result) {
        const bool cut = info.hasRings && !info.ringsComplete;
        if (info.valid && !cut && !info.dataOversized) {
            return;
        }
        const std::string record = name + ": record " + std::to_string(info.number) + ": ";
        if (!info.valid) {
            ++result.invalid;
            m_terminal.Message(record + info.problem);
        }
        if (info.dataOversized) {
            result.invalid += info.valid ? 1 : 0;
            m_terminal.Message(record + "data items longer than 16 MiB, not read");
        }
        if (cut) {
            m_terminal.Message(record + "ring search stopped: its work budget of " +
                               std::to_string(info.ringBudget) +
                               " units was spent; the rings are incomplete");
        }
    }

    // Held messages that outgrew their room: written once every earlier batch is consumed,
    // which keeps them in input order.
    void WriteMessagesInTurn(std::uint64_t sequence, std::string& lines) {
        m_pipeline->WaitForTurn(sequence);
        if (!Stopped()) {
            m_terminal.WriteLines(lines);
        }
        lines.clear();
    }

    // The batch's stretch of its input, read into the worker's buffer; what could be read
    // when the read fails (the error goes to the result) or the file has shrunk.
    static std::string_view ReadStretch(const Batch& batch, std::string& buffer,
                                        BatchResult& result) {
        const std::uint64_t size = batch.stretchEnd - batch.stretchStart;
        if (size == 0) {
            return {};
        }
        buffer.resize(static_cast<std::size_t>(size));
        const long n = batch.input->ReadAt(buffer.data(), buffer.size(), batch.stretchStart);
        if (n < 0) {
            result.readError = errno != 0 ? errno : EIO;
            return {};
        }
        return std::string_view(buffer).substr(0, static_cast<std::size_t>(n));
    }

    // Made on the worker's own thread, so that its molecule's storage comes from that
    // thread's heap and lies on cache lines of its own.
    WorkerState& StateOf(int worker) {
        std::unique_ptr<WorkerState>& state = m_workers[static_cast<std::size_t>(worker)];
        if (!state) {
            state = std::make_unique<WorkerState>();
        }
        return *state;
    }

    // Several records make a table; a single record is held back until it is known to be the
    // only one, and then printed as a summary.
    void Consume(BatchResult& result) {
        if (Stopped()) {
            return;
        }
        m_invalid += result.invalid;
        m_failed = m_failed || result.failure;
        m_terminal.WriteLines(result.messages);
        if (result.records > 0) {
            WriteRecords(result);
        }
        if (m_output.Failed()) {
            m_stopped.store(true, std::memory_order_relaxed);
        }
    }

    void WriteRecords(BatchResult& result) {
        if (m_options.json || m_tableStarted) {
            m_output.Write(result.text);
            m_spareTexts.Give(std::move(result.text));
            return;
        }
        if (m_held) {
            StartTable();
            m_output.Write(m_heldRow);
            m_output.Write(result.text);
            m_held = false;
        } else if (result.records == 1) {
            m_held = true;
            m_heldRow = std::move(result.text);
            m_heldSummary = std::move(result.summary);
        } else {
            StartTable();
            m_output.Write(result.text);
        }
    }

    void StartTable() {
        std::string header;
        AppendTableHeader(header, m_options.files.size() > 1, m_options.rings, m_options.fields);
        m_output.Write(header);
        m_tableStarted = true;
    }

    void FinishOutput() {
        if (m_held) {
            m_output.Write(m_heldSummary);
            m_held = false;
        }
        if (m_noRecordFiles) {
            ++m_invalid;
        }
    }

    InfoOptions m_options;
    Terminal& m_terminal;
    Output m_output;
    std::vector<std::string> m_displayNames;
    std::vector<CString> m_fileTexts;  // the display names as JSON writes them
    std::vector<std::unique_ptr<WorkerState>> m_workers;
    BufferPool<Batch> m_spareBatches;
    BufferPool<std::string> m_spareTexts;
    Pipeline* m_pipeline = nullptr;  // while Run runs
    std::deque<OpenedInput> m_opened;
    std::size_t m_nextToOpen = 0;
    std::atomic<bool> m_stopped{false};
    // Reading side.
    std::uint64_t m_submitted = 0;
    bool m_submittedAny = false;
    bool m_noRecordFiles = false;
    std::uint64_t m_bytesBefore = 0;
    std::uint64_t m_recordsRead = 0;
    // Consumer side.
    bool m_failed = false;
    std::size_t m_invalid = 0;
    bool m_tableStarted = false;
    bool m_held = false;
    std::string m_heldRow;
    std::string m_heldSummary;
};

}  // namespace

int RunInfo(std::vector<std::string> arguments, Terminal& terminal) {
    InfoOptions options = ParseInfoOptions(std::move(arguments));
    if (options.help) {
        Output output;
        output.Write(kInfoHelp);
        return output.Close() ? kExitSuccess : kExitFailure;
    }
    if (options.ringBudget) {
        CMolecule::SetRingSearchBudget(*options.ringBudget);
    }
    InfoRun run(std::move(options), terminal);
    return run.Run();
}

}  // namespace molstruct::cli
