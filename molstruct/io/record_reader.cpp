/*
 * Hands out the records of an input through one of two readers, chosen at construction, and turns
 * structure lines into molfile records so that callers see one form.
 */
#include "molstruct/io/record_reader.h"

#include "molstruct/io/structure_molfile.h"

namespace molstruct::io {

RecordReader::RecordReader(InputFile& input, const std::string& path, SmilesLayout layout)
    : m_syntax(DecideRecordSyntax(input, path)), m_layout(layout), m_sd(input), m_lines(input) {}

bool RecordReader::Next(SdRecord& record) {
    if (m_syntax == RecordSyntax::kMolfiles) {
        return m_sd.Next(record);
    }
    if (!m_lines.Next(record)) {
        return false;
    }
    ConvertStructureRecord(record, m_layout);
    return true;
}

}  // namespace molstruct::io
