#pragma once
// Records of any input: molfiles of an SD file or a molfile, and structure lines made molfiles.
#include <string>

#include "molstruct/io/input_file.h"
#include "molstruct/io/sd_reader.h"
#include "molstruct/io/smiles_lines.h"
#include "molstruct/io/smiles_molecule.h"
#include "molstruct/platform/export.h"

namespace molstruct::io {

class MOLSTRUCT_API RecordReader {
  public:
    // Reads the input in the syntax its name or start says (DecideRecordSyntax); structure lines
    // become molfile records (ConvertStructureRecord) with the layout given.
    RecordReader(InputFile& input, const std::string& path,
                 SmilesLayout layout = SmilesLayout::kLaidOut);

    RecordSyntax Syntax() const { return m_syntax; }
    // Keep the data items of SD records.
    void KeepData(bool keep) { m_sd.KeepData(keep); }

    bool Next(SdRecord& record);

    bool Failed() const {
        return m_syntax == RecordSyntax::kMolfiles ? m_sd.Failed() : m_lines.Failed();
    }
    int Error() const {
        return m_syntax == RecordSyntax::kMolfiles ? m_sd.Error() : m_lines.Error();
    }
    bool StoppedAtLimit() const {
        return m_syntax == RecordSyntax::kMolfiles && m_sd.StoppedAtLimit();
    }

  private:
    RecordSyntax m_syntax;
    SmilesLayout m_layout;
    SdReader m_sd;
    StructureLineReader m_lines;
};

}  // namespace molstruct::io
