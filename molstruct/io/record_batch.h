#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "molstruct/io/input_file.h"
#include "molstruct/io/sd_reader.h"

namespace molstruct::io {

// A batch is full at this many records or bytes of names, molfiles and data items.
constexpr std::size_t kBatchRecords = 128;
constexpr std::size_t kBatchBytes = std::size_t{512} << 10;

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
    // an input that could not be read; badInput: one that changed while it was read.
    std::string note;
    bool failure = false;
    bool badInput = false;
    std::string text;
    std::vector<PackedRecord> records;
    // The input the records passed by offset lie in, and the stretch of it they cover.
    std::shared_ptr<const io::InputFile> input;
    std::uint64_t stretchStart = 0;
    std::uint64_t stretchEnd = 0;
    std::size_t bytes = 0;  // of the names and molfiles
    // Or whole records that the worker splits itself: the segment, numbered on from
    // recordsBefore, in a buffer of inflated text taken from input whole, which goes back to
    // input once the batch is done.
    std::unique_ptr<char[]> segmentBuffer;
    std::size_t segmentStart = 0;
    std::size_t segmentSize = 0;
    int recordsBefore = 0;
    int segmentRecords = 0;

    // Empties a spent batch for the records of file, keeping its buffers.
    void Reset(std::size_t ofFile, bool isFirst, std::shared_ptr<const io::InputFile> from);
    bool HasStretch() const { return stretchEnd > stretchStart; }
    std::size_t RecordCount() const {
        return segmentSize > 0 ? static_cast<std::size_t>(segmentRecords) : records.size();
    }
    // The batch holds count records in [start, start + size) of buffer.
    void SetSegment(std::unique_ptr<char[]> buffer, std::size_t start, std::size_t size, int before,
                    int count) {
        segmentBuffer = std::move(buffer);
        segmentStart = start;
        segmentSize = size;
        bytes = size;
        recordsBefore = before;
        segmentRecords = count;
    }
    std::string_view Segment() const { return {segmentBuffer.get() + segmentStart, segmentSize}; }
    // Adds the record: by its place in the input when byOffset and it lies there as it is,
    // else packed into the batch's text.
    void Add(const io::SdRecordView& record, const io::SdRecordPlace& place, bool byOffset);
    // The record, its texts taken from the batch's text or from stretch, the bytes read from
    // stretchStart on (fewer than asked for when the file has shrunk since).
    io::SdRecordView View(const PackedRecord& packed, std::string_view stretch) const;
};

struct BatchResult {
    std::string text;
    std::string messages;  // message lines of the batch, written in input order
    std::size_t records = 0;
    std::size_t written = 0;
    std::size_t invalid = 0;
    std::size_t file = 0;
    int readError = 0;     // errno of a failed read of the batch's stretch
    bool failure = false;  // an input could not be read
};

}  // namespace molstruct::io
