#pragma once

#include "molstruct/platform/export.h"

#include <string_view>
#include <vector>

#include "molstruct/platform/cstring.h"

namespace molstruct::io {

// One data item of an SD record: "> <NAME>" and the value lines below it.
struct MOLSTRUCT_API DataItem {
    CString name;
    CString value;  // its lines joined with "\n"
};

// The data items of the text after a record's molfile part, in file order. A header line
// starts with ">" and names the item between the first "<" and the ">" after it; the value is
// the lines after it up to a blank line (or the next header line). Every item is kept, a name
// met again too. The list keeps its storage.
MOLSTRUCT_API void ReadDataItems(std::string_view text, std::vector<DataItem>& items);

// Drops every item whose name an earlier item has, keeping the order of the rest: one value
// per name, as a JSON object or a dictionary holds them.
MOLSTRUCT_API void KeepFirstOfEachName(std::vector<DataItem>& items);

// The value of the first item of that name, or null.
MOLSTRUCT_API const CString* FindDataItem(const std::vector<DataItem>& items, const CString& name);

}  // namespace molstruct::io
