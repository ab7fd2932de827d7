#pragma once

#include "molstruct/platform/export.h"

#include <string>

#include "molstruct/platform/cstring.h"

namespace molstruct::io {

// Names the input that the current thread works on while the object lives.
class MOLSTRUCT_API ReadingContext {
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
MOLSTRUCT_API std::string MessageText(const CString& text);

// "FILE: record N: " for the current thread, "FILE: " without a record, or "".
MOLSTRUCT_API std::string CurrentReadingPrefix();

// "FILE: record N: ", or "FILE: " for record 0: how messages about a record begin.
MOLSTRUCT_API std::string ReadingPrefix(const std::string& file, int record);

// The record that the current thread reads, 0 when none.
MOLSTRUCT_API int CurrentReadingRecord();

}  // namespace molstruct::io
