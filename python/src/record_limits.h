#pragma once

#include <cstddef>
#include <string>

#include "molstruct/io/sd_reader.h"

namespace molstruct::python {

// How a record past the command line reader's limits is reported, in the command line's words.
inline const std::string kOversizedMolfile(io::kOversizedMolfileText);
inline const std::string kOversizedData(io::kOversizedDataText);
static_assert(io::SdReader::kMaxMolfileBytes == std::size_t{16} << 20 &&
                  io::SdReader::kMaxDataBytes == std::size_t{16} << 20,
              "the messages name the reader's limits");

}  // namespace molstruct::python
