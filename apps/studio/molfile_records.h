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

// Splits SD file text into its records at the "$$$$" lines (blanks, tabs and a carriage return
// may follow the mark); a plain molfile is one record. Text whose lines end in carriage returns
// alone is read as if they were line feeds. Records holding nothing but blank lines are dropped.
std::vector<MolfileRecord> SplitRecords(const CString& text);

// Reads a molfile or SD file, plain or gzip-compressed (see ReadFileText), decoding it with the
// host code page, or as UTF-8 after a UTF-8 byte-order mark. On failure returns nothing and error
// says why. When the file could not be read to its end (damaged gzip data, the size limit), returns
// the records that end before that point, and error says what was lost; nothing when no record
// does.
std::optional<std::vector<MolfileRecord>> ReadMolfileRecords(const QString& path, QString& error);

}  // namespace molstruct::studio
