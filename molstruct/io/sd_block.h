#pragma once

#include "molstruct/platform/export.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "molstruct/io/input_file.h"
#include "molstruct/io/sd_reader.h"

namespace molstruct::io {

// Blocks of an SD file that processes read apart from each other: byte ranges that start and
// end where records do. Every reader finds the same boundary from the same offset, so blocks cut
// at any offsets cover each record exactly once.

// Where the records from offset on start: the position after the first sure record end
// (FindSureRecordEnd) after the first line start from offset on; 0 for offset 0, size when no
// such line follows. -1 on a read error (errno kept).
MOLSTRUCT_API std::int64_t RecordBoundaryFrom(const InputFile& input, std::uint64_t offset,
                                              std::uint64_t size);

// Bytes [start, end) of the input into text; false on a read error (errno kept).
MOLSTRUCT_API bool ReadBlock(const InputFile& input, std::uint64_t start, std::uint64_t end,
                             std::string& text);

// A reader of the records of text, the block that ReadBlock read from start on, numbered from 1.
// Only a block at the start of the file may start with a byte order mark.
MOLSTRUCT_API SdReader BlockReader(std::string_view text, std::uint64_t start);

}  // namespace molstruct::io
