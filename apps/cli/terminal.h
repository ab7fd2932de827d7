#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace molstruct::cli {

class HeldMessages;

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

    // "molstruct: ", the text and a line feed, appended to out. The text is shown as the
    // tables show input text (AppendVisibleText): its control characters cannot act on the
    // terminal, and a line break inside it cannot start a line of its own.
    static void AppendMessageLine(std::string& out, std::string_view text);

    // Writes one message line ("molstruct: " is prepended, a line feed appended), or, while
    // the calling thread holds its messages (HeldMessages), adds it to them.
    void Message(std::string_view text);
    // Writes lines made by AppendMessageLine.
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

// While the object lives, Terminal::Message on this thread adds its line to lines instead of
// writing it, so that the owner can write the messages of work done on several threads in the
// order of the input. When lines grow past limit bytes, spill(lines) is called to write or
// drop them (and to empty lines), so that held messages take bounded memory.
class HeldMessages {
  public:
    using Spill = std::function<void(std::string& lines)>;

    HeldMessages(std::string& lines, std::size_t limit, Spill spill);
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

  private:
    friend class Terminal;
    void Add(std::string_view text);

    std::string& m_lines;
    std::size_t m_limit;
    Spill m_spill;
    HeldMessages* m_previous;
};

}  // namespace molstruct::cli
