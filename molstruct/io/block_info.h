#pragma once

#include <cstddef>
#include <string>

#include "molstruct/io/record_info.h"
#include "molstruct/io/sd_reader.h"
#include "molstruct/platform/export.h"

namespace molstruct::io {

// What the records of a block came to.
struct BlockCounts {
    std::size_t records = 0;
    std::size_t invalid = 0;  // records that are not a molfile
};

// Inspects the records that reader gives and appends a JSON line for each, as `info --json`
// writes it (without "file"); one thread, one inspector. fileName names the input in the
// library's messages.
MOLSTRUCT_API BlockCounts AppendRecordsJson(io::SdReader& reader, const std::string& fileName,
                                            io::InspectOptions options, std::string& out);

// The records that reader gives, counted without being inspected.
MOLSTRUCT_API std::size_t CountRecords(io::SdReader& reader);

}  // namespace molstruct::io
