#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "molfile_record.h"

namespace molstruct::studio {

// Reads the records of a molfile or an SD file, plain or gzip-compressed (see ReadFileText), as
// the command line splits, names and decodes them: one record per "$$$$" line, numbered as there,
// each text UTF-8 when it is valid UTF-8 and Windows-1252 otherwise. A record without a name is
// titled by its number. On failure returns nothing and error says why. When the file could not be
// read to its end (damaged gzip data, the size limit), returns the records that end before that
// point, and error says what was lost; nothing when no record does.
std::optional<std::vector<MolfileRecord>> ReadMolfileRecords(const QString& path, QString& error);

}  // namespace molstruct::studio
