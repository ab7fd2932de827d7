#include "info_output.h"

namespace molstruct::cli {

InfoOutput::InfoOutput(bool lines, TableColumns columns, std::vector<CString> fields,
                       BufferPool<std::string>& spareTexts)
    : m_lines(lines), m_columns(columns), m_fields(std::move(fields)), m_spareTexts(spareTexts) {}

InfoOutput::InfoOutput(bool lines, TableColumns columns, std::vector<CString> fields,
                       BufferPool<std::string>& spareTexts, Output::Writer writer)
    : m_lines(lines),
      m_columns(columns),
      m_fields(std::move(fields)),
      m_spareTexts(spareTexts),
      m_output(std::move(writer)) {}

void InfoOutput::WriteRecords(BatchResult& result) {
    if (!m_lines && !m_tableStarted) {
        StartTable();
    }
    m_output.Write(result.text);
    m_spareTexts.Give(std::move(result.text));
}

void InfoOutput::StartTable() {
    std::string header;
    AppendTableHeader(header, m_columns, m_fields);
    m_output.Write(header);
    m_tableStarted = true;
}

}  // namespace molstruct::cli
