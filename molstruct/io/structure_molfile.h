#pragma once
// Records of structure lines as molfile records.
#include <string>
#include <string_view>
#include <vector>

#include "molstruct/io/sd_reader.h"
#include "molstruct/io/smiles_molecule.h"
#include "molstruct/platform/export.h"

namespace molstruct::io {

// The molfile text, named name, of a structure line's text: an InChI, else a SMILES. False, with
// molfile empty and the reader's message in problem, when it cannot be read.
MOLSTRUCT_API bool MolfileOfStructure(std::string_view text, std::string_view name,
                                      SmilesLayout layout, std::string& molfile,
                                      std::string& problem);

// A record that StructureLineReader read, made a molfile record: its molfile text becomes that of
// its structure, or empty with the problem set; an InChI's warnings go to its warnings. An
// oversized record is left as it is.
MOLSTRUCT_API void ConvertStructureRecord(SdRecord& record, SmilesLayout layout);

// The warnings ConvertStructureRecord gave a record (SdRecord::warnings), a line each.
MOLSTRUCT_API std::vector<std::string_view> StructureWarningLines(std::string_view warnings);

}  // namespace molstruct::io
