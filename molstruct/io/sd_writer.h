#pragma once

#include "molstruct/platform/export.h"

#include <string>
#include <string_view>
#include <vector>

#include "molstruct/io/data_items.h"
#include "molstruct/model/molecule_table.h"

namespace molstruct::io {

// Appends one SD record: the molfile text (a line feed added when it lacks one), each data item
// as "> <NAME>", its value's lines and a blank line, in the list's order (repeated names and
// values of several lines kept), then "$$$$". Names and values are written as UTF-8.
//
// Throws std::invalid_argument for a record that would not read back as written: a molfile text
// without an "M  END" line, an item name that is empty or holds ">" or a line break, a value line
// that is blank, is "$$$$" or would read as an item header.
MOLSTRUCT_API void AppendSdRecord(std::string_view molfile, const std::vector<DataItem>& items,
                                  std::string& out);
// The same with the molecule written by AppendMolfile.
MOLSTRUCT_API void AppendSdRecord(const MoleculeTable& table, const std::vector<DataItem>& items,
                                  std::string& out);

}  // namespace molstruct::io
