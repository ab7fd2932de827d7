/*
 * Formats the groups stored with one record as a JSON line, as readable text or as rows of a
 * tab-separated table, appending to the caller's string. The three public formatters are
 * independent of each other and read the same StoredRecord, whose name and stored pointers must
 * not be null; file may be. Text and table show atoms as 1-based numbers, while JSON keeps the
 * 0-based indices. Only the table merges groups that share a method and a name, through
 * GroupsByName.
 */
#include "stored_groups_format.h"

#include <utility>
#include <vector>

#include "molstruct/io/json_writer.h"
#include "molstruct/io/text_encoding.h"

namespace molstruct::cli {
namespace {

void AppendRecordLine(std::string& out, const StoredRecord& record) {
    if (record.file != nullptr) {
        io::AppendVisibleUtf8(out, record.file->View());
        out.append(": ");
    }
    out.append("record ");
    out.append(std::to_string(record.number));
    out.append(": ");
    io::AppendVisibleText(out, *record.name);
    out.push_back('\n');
}

// Atoms {0, 4} become "1 5"; an empty list appends nothing.
void AppendAtomNumbers(std::string& out, const std::vector<int>& atoms) {
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        if (i > 0) {
            out.push_back(' ');
        }
        out.append(std::to_string(atoms[i] + 1));
    }
}

// A table field: tabs and line breaks of a name would split the row or the field.
void AppendField(std::string& out, std::wstring_view text) {
    std::string utf8 = io::ToUtf8(text);
    // Replacing single bytes is enough, since in UTF-8 the bytes of a multi-byte character are all
    // 0x80 or above and cannot equal a tab or line break.
    for (char& ch : utf8) {
        if (ch == '\t' || ch == '\n' || ch == '\r') {
            ch = ' ';
        }
    }
    out.append(utf8);
}

// The pointers refer to elements of StoredGroups::groups, so a row must not outlive that list or
// be used after it changes.
struct NamedGroups {
    const StoredGroup* first;
    std::vector<const StoredGroup*> groups;
};

// The groups by method and name, in the order of the first group of each.
std::vector<NamedGroups> GroupsByName(const StoredGroups& stored) {
    // Groups A, B, A of one method give two rows: A with two groups, then B with one. The same
    // name under another method id gets a row of its own.
    std::vector<NamedGroups> rows;
    for (const StoredGroup& group : stored.groups) {
        NamedGroups* row = nullptr;
        for (NamedGroups& candidate : rows) {
            if (candidate.first->methodId == group.methodId &&
                candidate.first->name == group.name) {
                // At most one row can match, because a row is added only when none did, so the
                // search may run on without a break.
                row = &candidate;
            }
        }
        if (row == nullptr) {
            rows.push_back(NamedGroups{&group, {}});
            // The address is taken after push_back, which can move the rows; the pointer is not
            // kept beyond this group.
            row = &rows.back();
        }
        row->groups.push_back(&group);
    }
    return rows;
}

}  // namespace

const char* const kGroupTableHeader = "record\tname\tmethod_id\tmethod\tgroup\tcount\tatoms\n";

void AppendStoredGroupsJsonLine(std::string& out, const StoredRecord& record) {
    io::JsonWriter json(out);
    json.BeginObject();
    if (record.file != nullptr) {
        json.Key("file").String(record.file->View());
    }
    json.Key("record").Integer(record.number);
    json.Key("name").String(io::DecodeInputText(*record.name).View());
    const StoredGroups& stored = *record.stored;
    // The writer is driven in document order: a key must be followed by one value, and an opened
    // array or object must be closed before the next key.
    json.Key("methods").BeginArray();
    for (const StoredMethod& method : stored.methods) {
        json.BeginObject().Key("id").Integer(method.id).Key("name").String(method.name.View());
        json.EndObject();
    }
    json.EndArray().Key("groups").BeginArray();
    for (const StoredGroup& group : stored.groups) {
        json.BeginObject().Key("method").Integer(group.methodId);
        json.Key("method_name").String(group.methodName.View());
        json.Key("number").Integer(group.number).Key("name").String(group.name.View());
        const std::string color = ColorHex(group.color);
        json.Key("color").String(io::DecodeInputText(color).View());
        json.Key("atoms").BeginArray();
        for (const int atom : group.atoms) {
            json.Integer(atom);
        }
        json.EndArray().EndObject();
    }
    // The key is written before the choice below, so each branch has to write exactly one value:
    // an array, which may be empty, or null when nothing was stored.
    json.EndArray().Key("numbers");
    if (stored.hasNumbers) {
        json.BeginArray();
        for (const int number : stored.numbers) {
            json.Integer(number);
        }
        json.EndArray();
    } else {
        json.Null();
    }
    json.Key("problems").BeginArray();
    for (const std::string& problem : stored.problems) {
        json.String(io::DecodeInputText(problem).View());
    }
    json.EndArray().EndObject().EndLine();
}

void AppendStoredGroupsText(std::string& out, const StoredRecord& record) {
    AppendRecordLine(out, record);
    const StoredGroups& stored = *record.stored;
    // There is no return here: the loop has nothing to print, but a record without groups can
    // still have numbers, which follow below.
    if (stored.groups.empty()) {
        out.append("  (no stored groups)\n");
    }
    for (const StoredGroup& group : stored.groups) {
        out.append("  method ");
        out.append(std::to_string(group.methodId));
        out.append(" (");
        io::AppendVisibleUtf8(out, group.methodName.View());
        out.append(") group ");
        out.append(std::to_string(group.number));
        out.append(": ");
        io::AppendVisibleUtf8(out, group.name.View());
        out.append(" ");
        out.append(ColorHex(group.color));
        out.append(", atoms ");
        AppendAtomNumbers(out, group.atoms);
        out.push_back('\n');
    }
    if (stored.hasNumbers) {
        out.append("  numbers:");
        for (const int number : stored.numbers) {
            out.push_back(' ');
            out.append(std::to_string(number));
        }
        out.push_back('\n');
    }
}

void AppendGroupTableRows(std::string& out, const StoredRecord& record) {
    // The record number and name are built once and repeated at the start of each row, so that a
    // row can be read without its neighbours.
    std::string start = std::to_string(record.number);
    start.push_back('\t');
    AppendField(start, io::DecodeInputText(*record.name).View());
    start.push_back('\t');
    const std::vector<NamedGroups> rows = GroupsByName(*record.stored);
    if (rows.empty()) {
        out.append(start);
        // The start already ends in a tab, so four more tabs leave five empty fields, and the row
        // keeps the header's seven columns.
        out.append("\t\t\t\t\n");
    }
    for (const NamedGroups& row : rows) {
        out.append(start);
        out.append(std::to_string(row.first->methodId));
        out.push_back('\t');
        AppendField(out, row.first->methodName.View());
        out.push_back('\t');
        AppendField(out, row.first->name.View());
        out.push_back('\t');
        out.append(std::to_string(row.groups.size()));
        out.push_back('\t');
        // Two groups with atoms {0, 1} and {4, 5} give the count 2 and the field "1 2;5 6".
        for (std::size_t i = 0; i < row.groups.size(); ++i) {
            if (i > 0) {
                out.push_back(';');
            }
            AppendAtomNumbers(out, row.groups[i]->atoms);
        }
        out.push_back('\n');
    }
}

}  // namespace molstruct::cli
