#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "arguments.h"
#include "molstruct/platform/cstring.h"

namespace molstruct::cli {

// How `molstruct info` writes its records.
enum class InfoFormat { kTable, kTsv, kJson };

// What `molstruct info`, or `molstruct groups` (groups is true), was asked to do.
struct InfoOptions {
    bool help = false;
    bool groups = false;               // print the functional groups of each record instead
    bool json = false;                 // format is kJson
    std::optional<InfoFormat> format;  // as given by --format or --json; the table when none
    std::string formatOption;          // the option that gave format
    bool summary = false;              // a readable summary of each record instead
    bool data = false;
    bool extended = false;
    bool hostValues = false;  // add the molecule's own formula, weight and ring walk
    std::vector<CString> fields;
    bool rings = true;
    int jobs = 0;
    std::optional<std::int64_t> ringBudget;
    std::optional<std::string> smarts;  // list the matches of this pattern in the JSON
    std::vector<std::string> files;

    // The data items are read for the JSON's "data" and for the fields.
    bool KeepsData() const { return (json && data) || !fields.empty(); }
    // Each record is written as its lines are ready, with no table header.
    bool WritesLines() const { return json || groups || summary; }
};

// Takes the current argument when it is one that info and groups share: --help, --json,
// --jobs N or a file; false for any other.
bool TakeSharedInfoArgument(ArgumentReader& reader, InfoOptions& options);
// Throws UsageError when no file is given without --help.
void RequireInputFiles(const InfoOptions& options);

// Reads the arguments after "info"; throws UsageError for a bad one, and when no file is given
// without --help.
InfoOptions ParseInfoOptions(std::vector<std::string> arguments);

}  // namespace molstruct::cli
