#pragma once

#include <string>
#include <string_view>

#include "record_info.h"

namespace molstruct::cli {

// One JSON object and a line feed.
void AppendJsonLine(std::string& out, const RecordInfo& info);

// The text output shows the texts of the input (names, formulas, symbols) without control
// characters (AppendVisibleUtf8), which would break the table or act on the terminal.

// The tab-separated table of several records: a header, then one row per record. The file
// column comes first when several files are read; weights have four decimals, and a ring
// count is followed by "+" when the search stopped at its budget.
void AppendTableHeader(std::string& out, bool withFile, bool withRings);
void AppendTableRow(std::string& out, const RecordInfo& info, std::string_view file, bool withFile);

// The readable summary of a single record; a line after the rings says when the search
// stopped at its budget.
void AppendSummary(std::string& out, const RecordInfo& info);

}  // namespace molstruct::cli
