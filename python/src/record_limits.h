#pragma once

#include <cstddef>
#include <string>

#include "sd_reader.h"

namespace molstruct::python {

// How a record past the command line reader's limits is reported, in the command line's words.
inline const std::string kOversizedMolfile(cli::kOversizedMolfileText);
inline const std::string kOversizedData(cli::kOversizedDataText);
static_assert(cli::SdReader::kMaxMolfileBytes == std::size_t{16} << 20 &&
                  cli::SdReader::kMaxDataBytes == std::size_t{16} << 20,
              "the messages name the reader's limits");

}  // namespace molstruct::python
