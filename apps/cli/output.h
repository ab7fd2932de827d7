#pragma once

#include <string_view>

namespace molstruct::cli {

// Standard output, written in large blocks. The first write error is remembered with its errno
// value, taken when it happened; nothing is written after it.
class Output {
  public:
    Output();
    void Write(std::string_view bytes);
    // Flushes; false when anything could not be written.
    bool Close();
    bool Failed() const { return m_error != 0; }
    // The errno value of the first failed write, 0 while none failed.
    int Error() const { return m_error; }

  private:
    void NoteFailure();

    int m_error = 0;
};

}  // namespace molstruct::cli
