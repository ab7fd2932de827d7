/*
 * Collects records into a batch and turns them back into views. Add either notes a record's
 * offsets in the input and extends the stretch they cover, or copies its texts into the batch's
 * own string; View later cuts the texts out of whichever of the two holds them.
 */
#include "molstruct/io/record_batch.h"

#include <algorithm>

namespace molstruct::io {
namespace {

// Tolerates a source shorter than expected: from 80 bytes, 20 bytes at 70 give 10, and at 90 none,
// where substr alone would throw.
std::string_view Slice(std::string_view from, std::uint64_t start, std::size_t size) {
    return start < from.size() ? from.substr(static_cast<std::size_t>(start), size)
                               : std::string_view();
}

}  // namespace

void Batch::Reset(std::size_t ofFile, bool isFirst, std::shared_ptr<const io::InputFile> from) {
    text.clear();
    records.clear();
    structureLines = false;
    note.clear();
    failure = false;
    badInput = false;
    file = ofFile;
    first = isFirst;
    input = std::move(from);
    stretchStart = 0;
    stretchEnd = 0;
    bytes = 0;
    segmentBuffer.reset();
    segmentStart = 0;
    segmentSize = 0;
    recordsBefore = 0;
    segmentRecords = 0;
    records.reserve(kBatchRecords);
}

void Batch::Add(const io::SdRecordView& record, const io::SdRecordPlace& place, bool byOffset) {
    bytes += record.name.size() + record.molfile.size() + record.data.size();
    if (byOffset && place.inInput) {
        const std::uint64_t start = std::min(place.name, place.molfile);
        const std::uint64_t end =
            std::max({place.name + record.name.size(), place.molfile + record.molfile.size(),
                      place.data + record.data.size()});
        // Only the first record sets the start; later ones just move the end, so records must be
        // added in input order.
        if (!HasStretch()) {
            stretchStart = start;
        }
        stretchEnd = end;
        records.push_back({record.number, true, place.name, record.name.size(), place.molfile,
                           record.molfile.size(), record.oversized, place.data, record.data.size(),
                           record.dataOversized});
        return;
    }
    // Taken before the appends below, whose order it relies on: with 100 bytes in text, a 5-byte
    // name and a 300-byte molfile, the starts are 100, 105 and 405.
    const std::uint64_t start = text.size();
    records.push_back({record.number, false, start, record.name.size(), start + record.name.size(),
                       record.molfile.size(), record.oversized,
                       start + record.name.size() + record.molfile.size(), record.data.size(),
                       record.dataOversized});
    text.append(record.name);
    text.append(record.molfile);
    text.append(record.data);
}

// The views point into text or stretch and hold only while those stay unchanged.
io::SdRecordView Batch::View(const PackedRecord& packed, std::string_view stretch) const {
    const std::string_view from = packed.inInput ? stretch : std::string_view(text);
    const std::uint64_t base = packed.inInput ? stretchStart : 0;
    return {packed.number,
            Slice(from, packed.nameStart - base, packed.nameSize),
            Slice(from, packed.molfileStart - base, packed.molfileSize),
            packed.oversized,
            Slice(from, packed.dataStart - base, packed.dataSize),
            packed.dataOversized,
            {},
            {}};
}

}  // namespace molstruct::io
