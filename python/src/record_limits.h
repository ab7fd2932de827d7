#pragma once

#include <cstddef>

#include "sd_reader.h"

namespace molstruct::python {

// How a record past the command line reader's limits is reported, in the command line's words.
inline constexpr const char* kOversizedMolfile = "molfile text longer than 16 MiB, not read";
inline constexpr const char* kOversizedData = "data items longer than 16 MiB, not read";
static_assert(cli::SdReader::kMaxMolfileBytes == std::size_t{16} << 20 &&
                  cli::SdReader::kMaxDataBytes == std::size_t{16} << 20,
              "the messages name the reader's limits");

}  // namespace molstruct::python
