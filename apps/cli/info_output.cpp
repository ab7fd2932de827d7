#include "info_output.h"

#include <string>

namespace molstruct::cli {

InfoOutput::InfoOutput(bool lines, io::TableColumns columns, std::vector<CString> fields)
    : m_lines(lines), m_columns(columns), m_fields(std::move(fields)) {}

void InfoOutput::WriteRecords(std::string_view text) {
    if (!m_lines && !m_tableStarted) {
        StartTable();
    }
    m_output.Write(text);
}

void InfoOutput::StartTable() {
    std::string header;
    io::AppendTableHeader(header, m_columns, m_fields);
    m_output.Write(header);
    m_tableStarted = true;
}

}  // namespace molstruct::cli
