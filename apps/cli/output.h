#pragma once

#include <string_view>

namespace molstruct::cli {

// Standard output, written in large blocks. A write error is remembered and reported once by
// whoever checks it at the end.
class Output {
  public:
    Output();
    void Write(std::string_view bytes);
    // Flushes; false when anything could not be written.
    bool Close();
};

}  // namespace molstruct::cli
