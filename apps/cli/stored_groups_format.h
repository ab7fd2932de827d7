#pragma once

#include <string>

#include "molstruct/groups/group_items.h"
#include "molstruct/platform/cstring.h"

namespace molstruct::cli {

// What `molstruct groups --stored` and `--table` print of the groups a record's data items
// hold (MOLSTRUCT_GROUPS, MOLSTRUCT_NUMBERS).

struct StoredRecord {
    int number = 0;
    const std::string* name = nullptr;  // UTF-8
    const CString* file = nullptr;      // named when not null
    const StoredGroups* stored = nullptr;
};

// One JSON object and a line feed: "file" (when named), "record", "name", "methods" (id, name),
// "groups" (method, method_name, number, name, color, atoms as 0-based indices), "numbers"
// (null without the item) and "problems".
void AppendStoredGroupsJsonLine(std::string& out, const StoredRecord& record);

// "record N: NAME", then a line per group, the numbers when stored, or a line that says that
// the record has no stored groups.
void AppendStoredGroupsText(std::string& out, const StoredRecord& record);

// The header of the group table, tab-separated, with its line feed.
extern const char* const kGroupTableHeader;

// The table's rows of a record: one per method and group name, in the order of their first
// group, with the count of groups of that name and their atoms (1-based numbers, a group's
// separated by spaces, groups by ";"); one row with empty group fields when there are none.
void AppendGroupTableRows(std::string& out, const StoredRecord& record);

}  // namespace molstruct::cli
