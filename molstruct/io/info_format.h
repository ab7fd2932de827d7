#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "molstruct/io/json_writer.h"
#include "molstruct/io/record_info.h"
#include "molstruct/platform/export.h"

namespace molstruct::io {

// One JSON object and a line feed; it starts with "file" when file is not null, and ends with
// "data" when the data items were read, then the perceived chemistry when it was gathered.
MOLSTRUCT_API void AppendJsonLine(std::string& out, const io::RecordInfo& info,
                                  const CString* file = nullptr);

// Opens a record's object: "file" when file is not null, "record", "name" and "valid".
MOLSTRUCT_API void AppendJsonRecordStart(io::JsonWriter& json, const io::RecordInfo& info,
                                         const CString* file);

// The groups as an array of objects with "atoms", "environment", "type" and "name".
MOLSTRUCT_API void AppendJsonFunctionalGroups(io::JsonWriter& json,
                                              const std::vector<FunctionalGroup>& groups);

// The text output shows the texts of the input (names, formulas, symbols) without control
// characters (AppendVisibleUtf8), which would break the table or act on the terminal.

// The columns of the table beside the record's own.
struct TableColumns {
    bool file = false;        // the file first, when several files are read
    bool rings = false;       // the count of the smallest rings
    bool hostValues = false;  // the molecule's own formula, weight and ring count
};

// The tab-separated table of several records: a header, then one row per record. Weights have
// four decimals, and a ring count is followed by "+" when the search stopped at its budget; a
// record with errors has no formula or weight, and its problems, "; " between them, in the
// problems column. Then a column for each of the fields, the value of the record's data item of
// that name (empty when it has none).
MOLSTRUCT_API void AppendTableHeader(std::string& out, const TableColumns& columns,
                                     const std::vector<CString>& fields = {});
MOLSTRUCT_API void AppendTableRow(std::string& out, const io::RecordInfo& info,
                                  std::string_view file, const TableColumns& columns,
                                  const std::vector<CString>& fields = {});

// One line for a group: its name (its type when it has none), its atoms as 1-based numbers
// with the symbols (when symbols holds them), its type and its environment.
MOLSTRUCT_API void AppendReadableGroup(std::string& out, const FunctionalGroup& group,
                                       const std::vector<CString>& symbols);

// The readable summary of a record: its file (when file is not null) and number, its errors
// and warnings after "valid", the values of a record without errors, and a line after the rings
// when the search stopped at its budget. The fields follow it, one line each, then the perceived
// chemistry when it was gathered, and a blank line.
MOLSTRUCT_API void AppendSummary(std::string& out, const io::RecordInfo& info, const CString* file,
                                 const std::vector<CString>& fields = {});

}  // namespace molstruct::io
