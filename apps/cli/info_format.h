#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "record_info.h"

namespace molstruct::cli {

// One JSON object and a line feed; it starts with "file" when file is not null, and ends with
// "data" when the data items were read.
void AppendJsonLine(std::string& out, const RecordInfo& info, const CString* file = nullptr);

// The text output shows the texts of the input (names, formulas, symbols) without control
// characters (AppendVisibleUtf8), which would break the table or act on the terminal.

// The tab-separated table of several records: a header, then one row per record. The file
// column comes first when several files are read; weights have four decimals, and a ring
// count is followed by "+" when the search stopped at its budget. Then a column for each of
// the fields, the value of the record's data item of that name (empty when it has none).
void AppendTableHeader(std::string& out, bool withFile, bool withRings,
                       const std::vector<CString>& fields = {});
void AppendTableRow(std::string& out, const RecordInfo& info, std::string_view file, bool withFile,
                    const std::vector<CString>& fields = {});

// The readable summary of a single record; a line after the rings says when the search
// stopped at its budget.
// The fields follow it, one line each.
void AppendSummary(std::string& out, const RecordInfo& info,
                   const std::vector<CString>& fields = {});

}  // namespace molstruct::cli
