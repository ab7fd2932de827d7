#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "buffer_pool.h"
#include "info_format.h"
#include "molstruct/platform/cstring.h"
#include "output.h"
#include "record_batch.h"

namespace molstruct::cli {

// What `info` writes to standard output, batch after batch in input order: lines of their own
// (JSON, summaries, groups), or the rows of a table under its header.
class InfoOutput {
  public:
    // The texts of written batches go back to spareTexts.
    InfoOutput(bool lines, TableColumns columns, std::vector<CString> fields,
               BufferPool<std::string>& spareTexts);
    // The same, written to writer instead of standard output.
    InfoOutput(bool lines, TableColumns columns, std::vector<CString> fields,
               BufferPool<std::string>& spareTexts, Output::Writer writer);

    // The records of a batch that holds any.
    void WriteRecords(BatchResult& result);
    // Flushes; false when anything could not be written.
    bool Close() { return m_output.Close(); }
    bool Failed() const { return m_output.Failed(); }
    int Error() const { return m_output.Error(); }

  private:
    void StartTable();

    bool m_lines;
    TableColumns m_columns;
    std::vector<CString> m_fields;
    BufferPool<std::string>& m_spareTexts;
    Output m_output;
    bool m_tableStarted = false;
};

}  // namespace molstruct::cli
