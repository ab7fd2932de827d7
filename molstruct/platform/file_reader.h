#pragma once

#include <cstddef>
#include <string>

#include "molstruct/platform/export.h"

namespace molstruct {

// The most ReadWholeFile reads by default: four times the largest record the readers of SD
// files take, so that a device or an endless pipe cannot exhaust memory.
inline constexpr std::size_t kMaxWholeFileBytes = std::size_t{64} << 20;

// Reads the whole file at path (UTF-8 file name) into bytes. Returns false, with bytes empty,
// when the file cannot be opened or read, or holds more than limit bytes.
MOLSTRUCT_API bool ReadWholeFile(const std::string& path, std::string& bytes,
                                 std::size_t limit = kMaxWholeFileBytes);

}  // namespace molstruct
