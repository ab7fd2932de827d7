#pragma once

#include <string_view>
#include <vector>

#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// One problem of a molfile text. An error makes the record invalid: what the parser would read
// from it is wrong or missing. A warning names something unusual that readers still accept.
struct MolfileProblem {
    enum class Severity { kError, kWarning };

    int line = 0;    // 1-based line of the text
    int column = 0;  // 1-based column on that line; 0 when the problem is the whole line
    Severity severity = Severity::kError;
    CString message;  // a sentence that starts with the line: "line 5: ..."
};

// The problems of a V2000 or V3000 molfile text, ordered by line and column; none for a sound
// record. The text is split as the parser splits it: at line feeds, a carriage return before a
// line feed belonging to its line. Any text may be given; a CString passes its View().
MOLSTRUCT_API std::vector<MolfileProblem> ValidateMolfile(std::wstring_view text);

// The same problems of a text already split by SplitMolfileText, which returned
// stoppedAtLongLine.
std::vector<MolfileProblem> ValidateMolfileLines(const std::vector<std::wstring_view>& lines,
                                                 bool stoppedAtLongLine);

// True when one of the problems is an error.
MOLSTRUCT_API bool HasMolfileErrors(const std::vector<MolfileProblem>& problems);

}  // namespace molstruct
