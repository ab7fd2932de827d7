#pragma once

#include <string>

#include "molstruct/io/record_info.h"
#include "molstruct/platform/export.h"

namespace molstruct::io {

// What `molstruct groups` prints of a record whose functional groups were gathered.

// One JSON object and a line feed: "file" when file is not null, "record", "name", "valid"
// and "functional_groups".
MOLSTRUCT_API void AppendGroupsJsonLine(std::string& out, const io::RecordInfo& info,
                                        const CString* file = nullptr);

// "record N: NAME" (after "FILE: " when file is not null), then a line per group, or a line
// that says that there is none or that the record is not a molfile.
MOLSTRUCT_API void AppendGroupsText(std::string& out, const io::RecordInfo& info,
                                    const CString* file = nullptr);

}  // namespace molstruct::io
