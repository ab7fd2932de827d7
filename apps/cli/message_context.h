#pragma once

#include <string>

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

// Names the input that the current thread works on while the object lives.
class ReadingContext {
  public:
    ReadingContext(const std::string& file, int record);
    ~ReadingContext();
    ReadingContext(const ReadingContext&) = delete;
    ReadingContext& operator=(const ReadingContext&) = delete;

  private:
    const std::string* m_previousFile;
    int m_previousRecord;
};

// A library message as UTF-8, without the line breaks and spaces it ends with.
std::string MessageText(const CString& text);

// "FILE: record N: " for the current thread, "FILE: " without a record, or "".
std::string CurrentReadingPrefix();

// "FILE: record N: ", or "FILE: " for record 0: how messages about a record begin.
std::string ReadingPrefix(const std::string& file, int record);

// The record that the current thread reads, 0 when none.
int CurrentReadingRecord();

}  // namespace molstruct::cli
