#include "molstruct/io/info_run.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <deque>
#include <memory>

#include "molstruct/io/buffer_pool.h"
#include "molstruct/io/groups_format.h"
#include "molstruct/io/input_file.h"
#include "molstruct/io/message_lines.h"
#include "molstruct/io/ordered_pipeline.h"
#include "molstruct/io/record_batch.h"
#include "molstruct/io/sd_reader.h"
#include "molstruct/io/smiles_lines.h"
#include "molstruct/io/structure_molfile.h"
#include "molstruct/io/text_encoding.h"

namespace molstruct::io {
namespace {

// Inputs opened at most before their turn.
constexpr std::size_t kOpenAhead = 8;
// Inflated text of an input opened before its turn kept ahead in a temporary file, at most:
// the next inputs inflate while the current one is worked on.
constexpr std::size_t kInflateAheadBytes = std::size_t{128} << 20;
// Messages of one batch held back for writing in input order; beyond this the worker waits
// for the batch's turn and writes them, so that a flood of messages takes bounded memory.
constexpr std::size_t kHeldMessageBytes = std::size_t{64} << 10;

// What one worker keeps from batch to batch.
struct WorkerState {
    explicit WorkerState(std::int64_t perceptionBudget) : inspector(perceptionBudget) {}

    io::RecordInspector inspector;
    std::unique_ptr<RecordSelector> selector;
    std::string stretch;  // the bytes of the batch's records passed by offset
    SdRecord structure;   // a structure line's record made a molfile record
};

// An input opened ahead of its turn, or the errno value of its failed opening.
struct OpenedInput {
    std::shared_ptr<io::InputFile> input;
    int error = 0;
};

// What a message of the reading thread makes of the run's outcome.
enum class NoteKind { kInformation, kFailure, kBadInput };

class InfoRun {
  public:
    InfoRun(InfoRunOptions options, const InfoRunSinks& sinks)
        : m_options(std::move(options)), m_sinks(sinks) {
        for (const std::string& file : m_options.files) {
            m_displayNames.push_back(io::InputDisplayName(file));
            m_fileTexts.push_back(io::DecodeInputText(m_displayNames.back()));
        }
        m_workers.resize(static_cast<std::size_t>(m_options.jobs));
    }

    InfoRunResult Run() {
        {
            const int workers = m_options.jobs > 1 ? m_options.jobs : 0;
            Pipeline pipeline(
                workers, static_cast<std::size_t>(m_options.jobs) * 4,
                [this](Batch& batch, int worker) { return Work(batch, worker); },
                [this](BatchResult& result) { Consume(result); });
            m_pipeline = &pipeline;
            for (std::size_t file = 0; file < m_options.files.size() && !Stopped(); ++file) {
                ReadFile(file, TakeNextInput());
            }
            pipeline.Finish();
            m_pipeline = nullptr;
        }
        InfoRunResult result;
        result.invalid = m_invalid + (m_noRecordFiles ? 1 : 0);
        result.written = m_written;
        result.failed = m_failed;
        result.stopped = Stopped();
        return result;
    }

  private:
    using Pipeline = OrderedPipeline<Batch, BatchResult>;

    // After a failed write nothing more is read, worked on or reported.
    bool Stopped() const { return m_stopped.load(std::memory_order_relaxed); }

    // The input of the next file, opened with those after it up to the lookahead: compressed ones
    // are inflated on threads of their own meanwhile, so that several of them inflate at once.
    OpenedInput TakeNextInput() {
        const std::size_t lookahead =
            m_options.jobs > 1 ? std::min<std::size_t>(m_options.jobs, kOpenAhead) : 1;
        while (m_opened.size() < lookahead && m_nextToOpen < m_options.files.size()) {
            OpenedInput opened;
            opened.input = io::InputFile::Open(m_options.files[m_nextToOpen++], opened.error);
            if (opened.input && lookahead > 1) {
                opened.input->InflateAhead(kInflateAheadBytes);
            }
            m_opened.push_back(std::move(opened));
        }
        OpenedInput opened = std::move(m_opened.front());
        m_opened.pop_front();
        return opened;
    }

    void ReadFile(std::size_t file, OpenedInput opened) {
        const std::string& name = m_displayNames[file];
        const std::shared_ptr<io::InputFile> input = std::move(opened.input);
        if (!input) {
            Note(file, name + ": " + std::strerror(opened.error), NoteKind::kFailure);
            return;
        }
        input->StopInflatingAhead();
        if (io::DecideRecordSyntax(*input, m_options.files[file]) ==
            io::RecordSyntax::kStructureLines) {
            ReadStructureLines(file, input);
            return;
        }
        // Workers read the records of a file themselves; a pipe or terminal can be read once
        // only, and with one job the record is read on this thread anyway.
        const bool byOffset = m_options.jobs > 1 && input->KnownSize() >= 0;
        // An inflated input is passed on in segments, which the workers split into records.
        // Standard input's start was read to tell its syntax and is given back to Read only.
        const bool startGivenBack = m_options.files[file] == "-";
        std::size_t records = m_options.jobs > 1 && input->Inflated() && !startGivenBack
                                  ? ReadSegments(file, input)
                                  : 0;
        if (Stopped()) {
            return;
        }
        // The rest, from a record's start on: what follows the last record a segment ended.
        io::SdReader reader(*input);
        reader.StartAfter(static_cast<int>(records));
        reader.KeepData(m_options.inspect.data);
        Batch batch = NewBatch(file, !m_submittedAny, input);
        io::SdRecordView record;
        io::SdRecordPlace place;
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
                Progress(m_bytesBefore + input->FileBytesFor(reader.BytesRead()),
                         m_recordsRead + records);
            }
        }
        FinishFile(file, *input, reader, batch, records, "no molfile in it");
    }

    // Reads the input a structure line a record; the workers make them molfiles.
    void ReadStructureLines(std::size_t file, const std::shared_ptr<io::InputFile>& input) {
        io::StructureLineReader reader(*input);
        Batch batch = NewStructureBatch(file, input);
        io::SdRecord record;
        std::size_t records = 0;
        while (!Stopped() && reader.Next(record)) {
            ++records;
            batch.Add(record.View(), io::SdRecordPlace{}, false);
            if (batch.records.size() >= kBatchRecords || batch.bytes >= kBatchBytes) {
                Submit(batch);
                batch = NewStructureBatch(file, input);
                Progress(m_bytesBefore + input->FileBytesFor(reader.BytesRead()),
                         m_recordsRead + records);
            }
        }
        FinishFile(file, *input, reader, batch, records, "no structure in it");
    }

    // Submits a file's last batch and notes how its reading ended: a read failure, or nothing
    // in it (the words of nothing say what).
    template <class Reader>
    void FinishFile(std::size_t file, const io::InputFile& input, const Reader& reader,
                    Batch& batch, std::size_t records, const char* nothing) {
        if (Stopped()) {
            return;
        }
        if (!batch.records.empty()) {
            Submit(batch);
        }
        const std::string& name = m_displayNames[file];
        m_bytesBefore += input.FileBytesFor(reader.BytesRead());
        m_recordsRead += records;
        if (reader.Failed()) {
            Note(file, name + ": " + input.ReadFailure(reader.Error()),
                 input.ChangedWhileRead() ? NoteKind::kBadInput : NoteKind::kFailure);
        } else if (records == 0) {
            Note(file, name + ": " + nothing, NoteKind::kInformation);
            m_noRecordFiles = true;
        }
    }

    Batch NewStructureBatch(std::size_t file, std::shared_ptr<const io::InputFile> input) {
        Batch batch = NewBatch(file, !m_submittedAny, std::move(input));
        batch.structureLines = true;
        return batch;
    }

    // Takes the inflated text of the input in buffers, cuts each after the last record that
    // ends in it, and submits it as a segment; this thread only finds where records end, and the
    // workers split the segments themselves. The start of a record that goes on past a buffer
    // is put in front of the next buffer's text, in the room kept there. Stops at the end of the
    // input, at a read error, or at a record longer than that room, with the bytes past the last
    // record that a segment ended given back to the input. Returns the records submitted.
    std::size_t ReadSegments(std::size_t file, const std::shared_ptr<io::InputFile>& input) {
        constexpr std::size_t kRoom = io::InputFile::kInflatedHeadroom;
        std::size_t records = 0;
        std::string carry;  // the start of the next record
        while (!Stopped()) {
            std::unique_ptr<char[]> buffer;
            const long n = input->TakeInflated(buffer);
            if (n <= 0) {
                break;
            }
            const std::size_t start = kRoom - carry.size();
            std::memcpy(buffer.get() + start, carry.data(), carry.size());
            const std::size_t size = carry.size() + static_cast<std::size_t>(n);
            const std::string_view text(buffer.get() + start, size);
            const io::RecordEnds ends = io::FindRecordEnds(text);
            carry.assign(text.substr(ends.end));
            if (ends.count == 0) {
                input->GiveBackInflated(std::move(buffer));
            } else {
                Batch batch = NewBatch(file, !m_submittedAny, input);
                batch.SetSegment(std::move(buffer), start, ends.end, static_cast<int>(records),
                                 ends.count);
                records += static_cast<std::size_t>(ends.count);
                Submit(batch);
                Progress(m_bytesBefore + input->FileBytesFor(0), m_recordsRead + records);
            }
            if (carry.size() > kRoom) {
                break;
            }
        }
        input->Unread(std::move(carry));
        return records;
    }

    Batch NewBatch(std::size_t file, bool first, std::shared_ptr<const io::InputFile> input) {
        Batch batch = m_spareBatches.Take();
        batch.Reset(file, first, std::move(input));
        return batch;
    }

    void Submit(Batch& batch) {
        m_submittedAny = true;
        SubmitInOrder(batch);
    }

    // A message of the reading thread, passed through the pipeline so that it comes after the
    // messages of the records read before it.
    void Note(std::size_t file, std::string_view text, NoteKind kind) {
        Batch batch = NewBatch(file, false, nullptr);
        AppendMessageLine(batch.note, text);
        batch.failure = kind == NoteKind::kFailure;
        batch.badInput = kind == NoteKind::kBadInput;
        SubmitInOrder(batch);
    }

    void Progress(std::uint64_t bytes, std::uint64_t records) const {
        if (m_sinks.progress) {
            m_sinks.progress(bytes, records);
        }
    }

    // A message line, held by the calling thread while it works on a batch, else written.
    void Message(std::string_view text) const {
        if (HoldMessage(text)) {
            return;
        }
        std::string line;
        AppendMessageLine(line, text);
        WriteLines(line);
    }

    void WriteLines(std::string_view lines) const {
        if (!lines.empty()) {
            m_sinks.messages(lines);
        }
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
        if (batch.RecordCount() == 0) {
            result.messages = std::move(batch.note);
            result.failure = batch.failure;
            result.invalid = batch.badInput ? 1 : 0;
        } else if (!Stopped()) {
            const HeldMessages held(result.messages, kHeldMessageBytes,
                                    [this, sequence = batch.sequence](std::string& lines) {
                                        WriteMessagesInTurn(sequence, lines);
                                    });
            InspectBatch(batch, StateOf(worker), result);
        }
        if (batch.segmentBuffer) {
            batch.input->GiveBackInflated(std::move(batch.segmentBuffer));
        }
        batch.input.reset();
        m_spareBatches.Give(std::move(batch));
        return result;
    }

    void InspectBatch(const Batch& batch, WorkerState& state, BatchResult& result) {
        const std::string& name = m_displayNames[batch.file];
        const std::string_view stretch = ReadStretch(batch, state.stretch, result);
        if (result.readError != 0 && batch.input->ChangedWhileRead()) {
            Message(name + ": " + std::string(io::kChangedWhileReadText));
            ++result.invalid;
        } else if (result.readError != 0) {
            Message(name + ": read error: " + std::strerror(result.readError));
            result.failure = true;
        }
        result.text.reserve(batch.bytes / 2);
        if (batch.segmentSize > 0) {
            io::SdReader reader(batch.Segment());
            reader.StartAfter(batch.recordsBefore);
            reader.KeepData(m_options.inspect.data);
            io::SdRecordView record;
            while (reader.Next(record)) {
                if (Stopped()) {
                    return;
                }
                InspectRecord(record, batch, state, result);
            }
        } else {
            for (const PackedRecord& packed : batch.records) {
                if (Stopped()) {
                    return;
                }
                if (batch.structureLines) {
                    InspectRecord(StructureRecord(batch.View(packed, stretch), state), batch, state,
                                  result);
                } else {
                    InspectRecord(batch.View(packed, stretch), batch, state, result);
                }
            }
        }
        result.records = batch.RecordCount();
    }

    // The record of a structure line as a molfile record, in the worker's storage.
    io::SdRecordView StructureRecord(const io::SdRecordView& line, WorkerState& state) const {
        io::SdRecord& record = state.structure;
        record.Clear();
        record.number = line.number;
        record.name.assign(line.name);
        record.molfile.assign(line.molfile);
        record.oversized = line.oversized;
        io::ConvertStructureRecord(record, m_options.structureLayout);
        return record.View();
    }

    void InspectRecord(const io::SdRecordView& record, const Batch& batch, WorkerState& state,
                       BatchResult& result) {
        const std::string& name = m_displayNames[batch.file];
        if (state.selector && !Kept(record, name, *state.selector, result)) {
            return;
        }
        ++result.written;
        if (m_options.format == RecordFormat::kRecordText) {
            AppendRecordText(name, record, result);
            return;
        }
        const CString* file = m_options.files.size() > 1 ? &m_fileTexts[batch.file] : nullptr;
        const io::RecordInfo& info = state.inspector.Inspect(record, name, m_options.inspect);
        ReportProblems(name, info, result);
        switch (m_options.format) {
            case RecordFormat::kJsonLine:
                AppendJsonLine(result.text, info, file);
                break;
            case RecordFormat::kTableRow:
                AppendTableRow(result.text, info, name, m_options.Columns(), m_options.fields);
                break;
            case RecordFormat::kSummary:
                AppendSummary(result.text, info, file, m_options.fields);
                break;
            case RecordFormat::kGroupsJson:
                AppendGroupsJsonLine(result.text, info, file);
                break;
            case RecordFormat::kGroupsText:
                AppendGroupsText(result.text, info, file);
                break;
            case RecordFormat::kRecordText:
                break;
        }
    }

    // The record's own bytes; one whose texts passed the reader's limits cannot be copied.
    void AppendRecordText(const std::string& name, const io::SdRecordView& record,
                          BatchResult& result) {
        if (record.oversized || record.dataOversized) {
            --result.written;
            ++result.invalid;
            Message(
                name + ": record " + std::to_string(record.number) + ": " +
                std::string(record.oversized ? io::kOversizedMolfileText : io::kOversizedDataText));
            return;
        }
        std::string& text = result.text;
        text.append(record.molfile);
        text.append(record.data);
        if (!text.empty() && text.back() != '\n') {
            text.push_back('\n');
        }
        const bool crlf = record.molfile.size() >= 2 &&
                          record.molfile.substr(record.molfile.size() - 2) == "\r\n";
        text.append(crlf ? "$$$$\r\n" : "$$$$\n");
    }

    // A record that is not a molfile or has errors, or whose ring search or perception was cut,
    // gets a message line for each.
    // Whether the selector keeps the record; a record it cannot decide on is left out, with a
    // message that says why, and counts as a record that failed.
    bool Kept(const io::SdRecordView& record, const std::string& name, RecordSelector& selector,
              BatchResult& result) {
        try {
            return selector.Keep(record, name);
        } catch (const std::exception& error) {
            ++result.invalid;
            Message(name + ": record " + std::to_string(record.number) +
                    ": left out: " + error.what());
            return false;
        }
    }

    void ReportProblems(const std::string& name, const io::RecordInfo& info, BatchResult& result) {
        const bool hostCut = info.hasHostValues && info.hasRings && !info.hostRingsComplete;
        const bool perceptionCut = !info.perceptionStopped.empty();
        if (info.valid && !hostCut && !perceptionCut && !info.dataOversized) {
            return;
        }
        const std::string record = name + ": record " + std::to_string(info.number) + ": ";
        if (!info.valid) {
            ++result.invalid;
            ReportInvalid(record, info);
        }
        if (info.dataOversized) {
            result.invalid += info.valid ? 1 : 0;
            Message(record + std::string(io::kOversizedDataText));
        }
        if (hostCut) {
            Message(record + "ring search stopped: its work budget of " +
                    std::to_string(info.ringBudget) +
                    " units was spent; the host rings are incomplete");
        }
        if (perceptionCut) {
            Message(record + "perception stopped in the " + info.perceptionStopped +
                    ": its work budget of " + std::to_string(info.perceptionBudget) +
                    " units was spent; " +
                    (info.hasExtended ? "the smallest rings, aromaticity and groups are "
                                        "incomplete"
                                      : "the rings are incomplete"));
        }
    }

    // Why the record is not a molfile, or each of its errors.
    void ReportInvalid(const std::string& record, const io::RecordInfo& info) {
        if (!info.problem.empty()) {
            Message(record + info.problem);
            return;
        }
        for (const CString& problem : info.problems) {
            Message(record + io::ToUtf8(problem.View()));
        }
    }

    // Held messages that outgrew their room: written once every earlier batch is consumed,
    // which keeps them in input order.
    void WriteMessagesInTurn(std::uint64_t sequence, std::string& lines) {
        m_pipeline->WaitForTurn(sequence);
        if (!Stopped()) {
            WriteLines(lines);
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
            state = std::make_unique<WorkerState>(
                m_options.perceptionBudget.value_or(kDefaultPerceptionBudget));
            if (m_options.selector) {
                state->selector = m_options.selector();
            }
        }
        return *state;
    }

    // Messages first, then the records, in input order.
    void Consume(BatchResult& result) {
        if (Stopped()) {
            return;
        }
        m_invalid += result.invalid;
        m_written += result.written;
        m_failed = m_failed || result.failure;
        WriteLines(result.messages);
        if (result.records > 0 && !m_sinks.records(result.text)) {
            m_stopped.store(true, std::memory_order_relaxed);
        }
        m_spareTexts.Give(std::move(result.text));
    }

    InfoRunOptions m_options;
    const InfoRunSinks& m_sinks;
    BufferPool<std::string> m_spareTexts;
    std::vector<std::string> m_displayNames;
    std::vector<CString> m_fileTexts;  // the display names as JSON writes them
    std::vector<std::unique_ptr<WorkerState>> m_workers;
    BufferPool<Batch> m_spareBatches;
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
    std::size_t m_written = 0;
};

}  // namespace

InfoRunResult InspectFiles(InfoRunOptions options, const InfoRunSinks& sinks) {
    InfoRun run(std::move(options), sinks);
    return run.Run();
}

}  // namespace molstruct::io
