#pragma once

#include <string_view>
#include <vector>

#include "molstruct/io/info_format.h"
#include "molstruct/platform/cstring.h"
#include "output.h"

namespace molstruct::cli {

// What `info` writes to standard output, batch after batch in input order: lines of their own
// (JSON, summaries, groups), or the rows of a table under its header.
class InfoOutput {
  public:
    InfoOutput(bool lines, io::TableColumns columns, std::vector<CString> fields);

    // The records of a batch that holds any.
    void WriteRecords(std::string_view text);
    // Flushes; false when anything could not be written.
    bool Close() { return m_output.Close(); }
    bool Failed() const { return m_output.Failed(); }
    int Error() const { return m_output.Error(); }

  private:
    void StartTable();

    bool m_lines;
    io::TableColumns m_columns;
    std::vector<CString> m_fields;
    Output m_output;
    bool m_tableStarted = false;
};

}  // namespace molstruct::cli
