#pragma once

#include "molstruct/io/reading_context.h"
#include "molstruct/platform/message.h"
#include "terminal.h"

namespace molstruct::cli {

// Routes the library's messages to the terminal, prefixed with what the current thread is
// reading ("FILE: record N: "), for as long as the object lives.
class LibraryMessages {
  public:
    explicit LibraryMessages(Terminal& terminal);
    ~LibraryMessages();
    LibraryMessages(const LibraryMessages&) = delete;
    LibraryMessages& operator=(const LibraryMessages&) = delete;

  private:
    MessageSink m_previous;
};

}  // namespace molstruct::cli
