#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "molstruct/io/info_format.h"
#include "molstruct/io/record_info.h"
#include "molstruct/io/smiles_molecule.h"
#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"

namespace molstruct::io {

// How each record is written.
enum class RecordFormat {
    kJsonLine,    // AppendJsonLine
    kTableRow,    // AppendTableRow, under a header that the caller writes
    kSummary,     // AppendSummary
    kGroupsJson,  // AppendGroupsJsonLine
    kGroupsText,  // AppendGroupsText
    kRecordText,  // the record's molfile and data items as read, then its "$$$$" line
};

// Decides whether a record is written; each worker thread has one of its own.
class MOLSTRUCT_API RecordSelector {
  public:
    virtual ~RecordSelector() = default;
    virtual bool Keep(const SdRecordView& record, const std::string& fileName) = 0;
};

// What to read and how to write it.
struct InfoRunOptions {
    std::vector<std::string> files;  // "-" is standard input
    int jobs = 1;                    // threads that inspect the records; 1: the calling thread
    RecordFormat format = RecordFormat::kJsonLine;
    InspectOptions inspect;       // inspect.data also says whether the data items are read
    std::vector<CString> fields;  // the data items of the table and summary
    std::optional<std::int64_t> perceptionBudget;  // the inspector's default when none
    // Whether SMILES and InChI lines are laid out in 2D (kForStereo: those that state stereo,
    // which reaches the SMILES and InChI made of them through the drawing).
    SmilesLayout structureLayout = SmilesLayout::kNone;
    // Makes the selector of a worker; every record is written when empty.
    std::function<std::unique_ptr<RecordSelector>()> selector;

    // The table's columns beside the record's own.
    TableColumns Columns() const { return {files.size() > 1, inspect.rings, inspect.hostValues}; }
};

// Where the run's output goes. Each is called on any of the run's threads, one call at a time
// for records; messages may come from several threads at once.
struct InfoRunSinks {
    // The records' text, batch after batch in input order; false stops the run.
    std::function<bool(std::string_view bytes)> records;
    // Message lines (AppendMessageLine), in input order.
    std::function<void(std::string_view lines)> messages;
    // Input bytes and records read so far, now and then; may be empty.
    std::function<void(std::uint64_t bytes, std::uint64_t records)> progress;
};

// What the run came to.
struct InfoRunResult {
    // Records that are not molfiles or whose data were cut, inputs that changed while they
    // were read, and one for any inputs without a record.
    std::size_t invalid = 0;
    std::size_t written = 0;  // records written, those the selector kept
    bool failed = false;      // an input could not be opened or read
    bool stopped = false;     // the records sink refused a write
};

// Reads the files record after record, inspects the records on the jobs' threads, and hands
// what they show and the messages about them to the sinks in input order.
MOLSTRUCT_API InfoRunResult InspectFiles(InfoRunOptions options, const InfoRunSinks& sinks);

}  // namespace molstruct::io
