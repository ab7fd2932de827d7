// Splits arbitrary bytes into SD records along every path the command line and the Python
// package read them (carriage-return line ends read as line feeds on each): text in memory, a file
// in chunks of the size the first two bytes choose, blocks cut at multiples of the size the next
// two bytes choose (each read apart from its record boundary), and segments cut where the records
// of inflated text end. The fifth byte says whether data items are kept. Every path gives the same
// records, with the same problems.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "molstruct/io/sd_block.h"
#include "molstruct/io/sd_reader.h"
#include "sd_read_paths.h"

namespace molstruct::fuzz {
namespace {

constexpr std::size_t kHeaderBytes = 5;

std::size_t SizeFrom(const std::uint8_t* bytes) {
    return 1 + (static_cast<std::size_t>(bytes[0]) << 8 | bytes[1]) % 4096;
}

// The blocks' starts: the record boundary from each multiple of blockSize, and the end.
std::vector<std::uint64_t> BlockStarts(io::InputFile& input, std::size_t size,
                                       std::size_t blockSize) {
    std::vector<std::uint64_t> starts;
    for (std::size_t offset = 0; offset < size; offset += blockSize) {
        const std::int64_t boundary = io::RecordBoundaryFrom(input, offset, size);
        Expect(boundary >= 0 && static_cast<std::uint64_t>(boundary) <= size);
        Expect(starts.empty() || static_cast<std::uint64_t>(boundary) >= starts.back());
        starts.push_back(static_cast<std::uint64_t>(boundary));
    }
    starts.push_back(size);
    return starts;
}

// The records of each block read apart as the Python package reads them, numbered on.
Reading ReadBlocks(std::string_view bytes, std::size_t blockSize, bool keepData) {
    MemoryFile file(bytes);
    const std::string asRead = AsRead(bytes);
    const std::vector<std::uint64_t> starts = BlockStarts(file.Get(), bytes.size(), blockSize);
    Reading reading;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        std::string text;
        Expect(io::ReadBlock(file.Get(), starts[i], starts[i + 1], text));
        Expect(text == std::string_view(asRead).substr(starts[i], starts[i + 1] - starts[i]));
        const int before = static_cast<int>(reading.records.size());
        io::SdReader reader = io::BlockReader(text, starts[i]);
        reader.KeepData(keepData);
        Reading block;
        ReadOn(reader, text, block);
        Expect(!block.failed && !block.stoppedAtLimit);
        for (io::SdRecord& record : block.records) {
            record.number += before;
            reading.records.push_back(std::move(record));
        }
    }
    return reading;
}

// The bytes taken in buffers of bufferSize, each cut after the last record that ends in what
// has come so far, as the reader of inflated text does; the text after the last cut is read on
// from there.
Reading ReadSegments(std::string_view bytes, std::size_t bufferSize, bool keepData) {
    Reading reading;
    std::string carry;
    for (std::size_t pos = 0; pos < bytes.size(); pos += bufferSize) {
        carry.append(bytes.substr(pos, bufferSize));
        const io::RecordEnds ends = io::FindRecordEnds(carry);
        const int before = static_cast<int>(reading.records.size());
        const Reading segment =
            ReadText(std::string_view(carry).substr(0, ends.end), keepData, before);
        Expect(static_cast<int>(segment.records.size()) == ends.count);
        reading.records.insert(reading.records.end(), segment.records.begin(),
                               segment.records.end());
        carry.erase(0, ends.end);
    }
    const Reading rest = ReadText(carry, keepData, static_cast<int>(reading.records.size()));
    reading.records.insert(reading.records.end(), rest.records.begin(), rest.records.end());
    return reading;
}

}  // namespace
}  // namespace molstruct::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace molstruct::fuzz;
    if (size < kHeaderBytes) {
        return 0;
    }
    const std::size_t chunk = SizeFrom(data);
    const std::size_t blockSize = SizeFrom(data + 2);
    const bool keepData = (data[4] & 1U) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + kHeaderBytes,
                                 size - kHeaderBytes);
    // Text in memory and inflated text are read as the input reads them, line ends and all.
    const std::string text = AsRead(bytes);
    const Reading expected = ReadText(text, keepData);
    Expect(!expected.failed && !expected.stoppedAtLimit);
    Expect(SameReading(ReadFile(bytes, chunk, keepData), expected));
    Expect(SameReading(ReadBlocks(bytes, blockSize, keepData), expected));
    Expect(SameReading(ReadSegments(text, blockSize, keepData), expected));
    return 0;
}
