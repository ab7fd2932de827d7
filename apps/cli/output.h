#pragma once

#include <functional>
#include <string_view>

namespace molstruct::cli {

// Standard output, written in large blocks. The first write error is remembered with its errno
// value, taken when it happened; nothing is written after it.
class Output {
  public:
    // Takes bytes in place of standard output; false stops the output as a failed write does.
    using Writer = std::function<bool(std::string_view bytes)>;

    Output();
    // Standard output when writer is empty.
    explicit Output(Writer writer);
    void Write(std::string_view bytes);
    // Flushes; false when anything could not be written.
    bool Close();
    bool Failed() const { return m_error != 0; }
    // The errno value of the first failed write, 0 while none failed.
    int Error() const { return m_error; }

  private:
    void NoteFailure();

    Writer m_writer;  // empty for standard output
    int m_error = 0;
};

}  // namespace molstruct::cli
