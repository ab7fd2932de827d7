#include "info_output.h"

namespace molstruct::cli {

InfoOutput::InfoOutput(bool json, TableColumns columns, std::vector<CString> fields,
                       BufferPool<std::string>& spareTexts)
    : m_json(json), m_columns(columns), m_fields(std::move(fields)), m_spareTexts(spareTexts) {}

InfoOutput::InfoOutput(bool json, TableColumns columns, std::vector<CString> fields,
                       BufferPool<std::string>& spareTexts, Output::Writer writer)
    : m_json(json),
      m_columns(columns),
      m_fields(std::move(fields)),
      m_spareTexts(spareTexts),
      m_output(std::move(writer)) {}

void InfoOutput::WriteRecords(BatchResult& result) {
    if (m_json || m_tableStarted) {
        m_output.Write(result.text);
        m_spareTexts.Give(std::move(result.text));
        return;
    }
    if (m_held) {
        StartTable();
        m_output.Write(m_heldRow);
        m_output.Write(result.text);
        m_held = false;
    } else if (result.records == 1) {
        m_held = true;
        m_heldRow = std::move(result.text);
        m_heldSummary = std::move(result.summary);
    } else {
        StartTable();
        m_output.Write(result.text);
    }
}

void InfoOutput::Finish() {
    if (m_held) {
        m_output.Write(m_heldSummary);
        m_held = false;
    }
}

void InfoOutput::StartTable() {
    std::string header;
    AppendTableHeader(header, m_columns, m_fields);
    m_output.Write(header);
    m_tableStarted = true;
}

}  // namespace molstruct::cli
