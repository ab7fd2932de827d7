#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "molstruct/platform/cstring.h"

namespace molstruct::studio {

// One structure of a molfile or an SD file: its molfile text (up to and including the end line
// "M  END"; an SD record's data items are left out) and the title (its first line) by which a
// user picks it.
struct MolfileRecord {
    QString title;
    CString text;
};

// Splits SD file text into its records at the "$$$$" lines; a plain molfile is one record.
// Records holding nothing but blank lines are dropped.
std::vector<MolfileRecord> SplitRecords(const CString& text);

// Reads a molfile or SD file, plain or gzip-compressed (see ReadFileText), decoding it with the
// host code page. On failure returns nothing and error says why. When the file could not be
// read to its end (damaged gzip data, the size limit), returns the records that end before that
// point, and error says what was lost; nothing when no record does.
std::optional<std::vector<MolfileRecord>> ReadMolfileRecords(const QString& path, QString& error);

}  // namespace molstruct::studio
