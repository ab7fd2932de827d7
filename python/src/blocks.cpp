// Blocks of SD files for molstruct.dask: where they start, how many records they hold, and the
// records as info's JSON has them, each computed by the command line's reader and inspector.
#include <pybind11/stl.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bindings.h"
#include "captured_messages.h"
#include "frame_columns.h"
#include "json_records.h"
#include "molstruct/io/block_info.h"
#include "molstruct/io/info_format.h"
#include "molstruct/io/input_file.h"
#include "molstruct/io/reading_context.h"
#include "molstruct/io/record_info.h"
#include "molstruct/io/sd_block.h"
#include "molstruct/io/sd_reader.h"
#include "molstruct/search/record_filter.h"
#include "record_limits.h"
#include "ring_budget.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

// A file opened for reading its blocks; raises OSError when it cannot be opened.
std::unique_ptr<io::InputFile> OpenBlockFile(const std::string& path) {
    int error = 0;
    std::unique_ptr<io::InputFile> input = io::InputFile::Open(path, error);
    if (!input) {
        const py::gil_scoped_acquire acquired;
        RaiseOsError(error, path);
    }
    return input;
}

[[noreturn]] void RaiseReadError(const std::string& path) {
    const int error = errno != 0 ? errno : EIO;
    const py::gil_scoped_acquire acquired;
    RaiseOsError(error, path);
}

std::uint64_t FileSize(const io::InputFile& input, const std::string& path) {
    const std::int64_t size = input.KnownSize();
    if (size < 0) {
        throw py::value_error(path + ": blocks need a regular file that is read as it is");
    }
    return static_cast<std::uint64_t>(size);
}

std::int64_t RecordBoundary(const std::string& path, std::uint64_t offset) {
    const py::gil_scoped_release released;
    const std::unique_ptr<io::InputFile> input = OpenBlockFile(path);
    const std::int64_t boundary = io::RecordBoundaryFrom(*input, offset, FileSize(*input, path));
    if (boundary < 0) {
        RaiseReadError(path);
    }
    return boundary;
}

// Runs use(reader) on the records of bytes [start, end) of the file, numbered from 1; on the
// whole input, inflated when it is compressed, when end is negative.
template <typename Use>
auto WithBlockReader(const std::string& path, std::uint64_t start, std::int64_t end, Use use) {
    const std::unique_ptr<io::InputFile> input = OpenBlockFile(path);
    if (end < 0) {
        io::SdReader reader(*input);
        auto result = use(reader);
        if (reader.Failed()) {
            const std::string failure = path + ": " + input->ReadFailure(reader.Error());
            const py::gil_scoped_acquire acquired;
            PyErr_SetString(PyExc_OSError, failure.c_str());
            throw py::error_already_set();
        }
        return result;
    }
    std::string text;
    if (!io::ReadBlock(*input, start, static_cast<std::uint64_t>(end), text)) {
        RaiseReadError(path);
    }
    io::SdReader reader = io::BlockReader(text, start);
    return use(reader);
}

std::size_t CountBlockRecords(const std::string& path, std::uint64_t start, std::int64_t end) {
    const py::gil_scoped_release released;
    return WithBlockReader(path, start, end,
                           [](io::SdReader& reader) { return io::CountRecords(reader); });
}

// Appends a JSON line for each record that reader gives, as `info --json` writes it (without
// "file"); a record whose data items were dropped past their cap gets a message, as the command
// line gives it.
void AppendBlockJson(io::SdReader& reader, const std::string& path, io::InspectOptions options,
                     std::string& json, std::vector<CapturedMessage>& dropped) {
    io::RecordInspector inspector;
    reader.KeepData(options.data);
    io::SdRecordView record;
    while (reader.Next(record)) {
        const io::RecordInfo& info = inspector.Inspect(record, path, options);
        io::AppendJsonLine(json, info);
        if (info.dataOversized) {
            dropped.push_back({record.number, kOversizedData});
        }
    }
}

// Adds each record that reader gives and filter keeps (all of them without one) to columns, and
// its JSON line to json when rows is true.
void AddBlockColumns(io::SdReader& reader, const std::string& path, io::InspectOptions options,
                     const std::optional<RecordFilter>& filter, bool rows, FrameColumns& columns,
                     std::string& json, std::vector<CapturedMessage>& dropped) {
    io::RecordInspector inspector;
    RecordFilter::Scratch scratch;
    reader.KeepData(options.data);
    io::SdRecordView record;
    while (reader.Next(record)) {
        if (filter && !filter->Keep(record, path, scratch)) {
            continue;
        }
        const io::RecordInfo& info = inspector.Inspect(record, path, options);
        columns.Add(info);
        if (rows) {
            io::AppendJsonLine(json, info);
        }
        if (info.dataOversized) {
            dropped.push_back({record.number, kOversizedData});
        }
    }
}

// The messages about a block's records, the dropped data items' among them, in record order,
// as (record, text).
std::vector<CapturedMessage> InRecordOrder(std::vector<CapturedMessage> messages,
                                           std::vector<CapturedMessage> shown) {
    messages.insert(messages.end(), std::make_move_iterator(shown.begin()),
                    std::make_move_iterator(shown.end()));
    std::stable_sort(
        messages.begin(), messages.end(),
        [](const CapturedMessage& a, const CapturedMessage& b) { return a.record < b.record; });
    return messages;
}

py::list MessageList(const std::vector<CapturedMessage>& messages) {
    py::list shown;
    for (const CapturedMessage& message : messages) {
        shown.append(py::make_tuple(message.record, message.text));
    }
    return shown;
}

py::tuple BlockRecords(const std::string& path, std::uint64_t start, std::int64_t end, bool rings,
                       bool data, bool extended, std::optional<std::int64_t> ringBudget) {
    const RingBudgetScope budget(ringBudget);
    std::string json;
    std::vector<CapturedMessage> messages;
    {
        const py::gil_scoped_release released;
        CapturedMessages captured;
        const io::InspectOptions options{.rings = rings,
                                         .symbols = false,
                                         .data = data,
                                         .extended = extended,
                                         .identifiers = extended};
        WithBlockReader(path, start, end, [&](io::SdReader& reader) {
            AppendBlockJson(reader, path, options, json, messages);
            return 0;
        });
        messages = InRecordOrder(std::move(messages), captured.Take());
    }
    return py::make_tuple(RecordsOfJsonLines(json), MessageList(messages));
}

// Keeps the records whose molecule matches smarts; none without a pattern. Raises ValueError
// naming the position of what is wrong in the pattern.
std::optional<RecordFilter> PatternFilter(const std::optional<std::string>& smarts) {
    if (!smarts) {
        return std::nullopt;
    }
    RecordFilterOptions options;
    options.patterns.push_back({*smarts, false});
    return RecordFilter(std::move(options));
}

// The records of a block as columns: the scalar ones and those of the named SD fields straight
// into arrays, and, when rows is true, also each record as info's JSON has it (the other
// columns are taken from those). With smarts, only the records whose molecule matches it.
py::tuple BlockColumns(const std::string& path, std::uint64_t start, std::int64_t end,
                       const std::vector<std::wstring>& fields, bool rows, bool rings,
                       bool extended, std::optional<std::int64_t> ringBudget,
                       const std::optional<std::string>& smarts) {
    const RingBudgetScope budget(ringBudget);
    const std::optional<RecordFilter> filter = PatternFilter(smarts);
    FrameColumns columns(std::vector<CString>(fields.begin(), fields.end()));
    std::string json;
    std::vector<CapturedMessage> messages;
    {
        const py::gil_scoped_release released;
        CapturedMessages captured;
        const io::InspectOptions options{.rings = rings && rows,
                                         .symbols = false,
                                         .data = !fields.empty(),
                                         .extended = extended && rows,
                                         .identifiers = extended && rows};
        WithBlockReader(path, start, end, [&](io::SdReader& reader) {
            AddBlockColumns(reader, path, options, filter, rows, columns, json, messages);
            return 0;
        });
        messages = InRecordOrder(std::move(messages), captured.Take());
    }
    const py::object records = rows ? py::object(RecordsOfJsonLines(json)) : py::none();
    return py::make_tuple(columns.ToPython(), records, MessageList(messages));
}

}  // namespace

void RegisterBlocks(py::module_& module) {
    module.def("_record_boundary", &RecordBoundary, py::arg("path"), py::arg("offset"),
               "Where the records from offset on start in the file: after the first record end "
               "from the first line start at or after offset.");
    module.def("_count_records", &CountBlockRecords, py::arg("path"), py::arg("start"),
               py::arg("end"),
               "The records of bytes [start, end); of the whole input for end < 0.");
    module.def("_block_records", &BlockRecords, py::arg("path"), py::arg("start"), py::arg("end"),
               py::arg("rings"), py::arg("data"), py::arg("extended"),
               py::arg("ring_budget") = py::none(),
               "The records of bytes [start, end), numbered from 1, as dicts with "
               "the keys of info's JSON and tuples for its arrays; and the library's messages "
               "about them as (record, text), held back.");
    module.def("_block_columns", &BlockColumns, py::arg("path"), py::arg("start"), py::arg("end"),
               py::arg("fields"), py::arg("rows"), py::arg("rings"), py::arg("extended"),
               py::arg("ring_budget") = py::none(), py::arg("smarts") = py::none(),
               "The records of bytes [start, end), numbered from 1 (with smarts, only those "
               "whose molecule matches it): a dict of their scalar "
               "columns as arrays, a list of the columns of the SD fields named, the records "
               "as dicts as _block_records gives them when rows is true (else None), and the "
               "messages about them as (record, text), held back.");
    module.def("_reading_prefix", &io::ReadingPrefix, py::arg("file"), py::arg("record"),
               "How a message about the record of the file begins (record 0: about the file).");
}

}  // namespace molstruct::python
