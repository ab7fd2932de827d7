#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "molstruct/platform/export.h"

namespace molstruct::io {

// "molstruct: ", the text and a line feed, appended to out. The text is shown as the tables
// show input text (AppendVisibleText): its control characters cannot act on a terminal, and a
// line break inside it cannot start a line of its own.
MOLSTRUCT_API void AppendMessageLine(std::string& out, std::string_view text);

// Adds the message line of text to the lines the calling thread holds (HeldMessages); false
// when the thread holds none, and the caller writes the line itself.
MOLSTRUCT_API bool HoldMessage(std::string_view text);

// While the object lives, HoldMessage on this thread adds its line to lines, so that the
// owner can write the messages of work done on several threads in the order of the input.
// When lines grow past limit bytes, spill(lines) is called to write or drop them (and to empty
// lines), so that held messages take bounded memory.
class MOLSTRUCT_API HeldMessages {
  public:
    using Spill = std::function<void(std::string& lines)>;

    HeldMessages(std::string& lines, std::size_t limit, Spill spill);
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // Adds the message line of text, and spills the lines when they outgrow the limit.
    void Add(std::string_view text);

  private:
    std::string& m_lines;
    std::size_t m_limit;
    Spill m_spill;
    HeldMessages* m_previous;
};

}  // namespace molstruct::io
