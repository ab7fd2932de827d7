#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace molstruct::cli {

// Standard error shared by the threads of one run: whole lines of messages, and a progress
// line that a message clears before it is written and that is drawn again afterwards.
class Terminal {
  public:
    // Takes the message lines in place of standard error; such a terminal draws no progress.
    using Writer = std::function<void(std::string_view lines)>;

    Terminal() = default;
    explicit Terminal(Writer writer) : m_writer(std::move(writer)) {}

    // Whether a progress line can be drawn: standard error is the terminal, and a terminal.
    bool ShowsProgress() const { return !m_writer && StandardErrorIsTerminal(); }

    // Whether standard error is a terminal, where a progress line can be drawn.
    static bool StandardErrorIsTerminal();
    // Whether standard output is a terminal, where a progress line would mix with the output.
    static bool StandardOutputIsTerminal();

    // Writes one message line ("molstruct: " is prepended, a line feed appended), or, while
    // the calling thread holds its messages (io::HeldMessages), adds it to them.
    void Message(std::string_view text);
    // Writes lines made by io::AppendMessageLine.
    void WriteLines(std::string_view lines);
    // Replaces the progress line.
    void Progress(std::string_view line);
    // Removes the progress line for good.
    void ClearProgress();

  private:
    void EraseProgressLocked();
    void WriteProgressLocked();
    void WriteLocked(std::string_view bytes);

    Writer m_writer;  // empty for standard error
    std::mutex m_mutex;
    std::string m_progress;
};

}  // namespace molstruct::cli
