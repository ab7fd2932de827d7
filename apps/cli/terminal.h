#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace molstruct::cli {

// Standard error shared by the threads of one run: whole lines of messages, and a progress
// line that a message clears before it is written and that is drawn again afterwards.
class Terminal {
  public:
    // Whether standard error is a terminal, where a progress line can be drawn.
    static bool StandardErrorIsTerminal();
    // Whether standard output is a terminal, where a progress line would mix with the output.
    static bool StandardOutputIsTerminal();

    // Writes one message line ("molstruct: " is prepended, a line feed appended).
    void Message(std::string_view text);
    // Replaces the progress line.
    void Progress(std::string_view line);
    // Removes the progress line for good.
    void ClearProgress();

  private:
    void EraseProgressLocked();
    void WriteProgressLocked();
    void WriteLocked(std::string_view bytes);

    std::mutex m_mutex;
    std::string m_progress;
};

}  // namespace molstruct::cli
