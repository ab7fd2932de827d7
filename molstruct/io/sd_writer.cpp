/*
 * Turns a molfile text and a list of data items into one SD record, checking that each part can be
 * told apart again when read. AppendSdRecord looks for the end line, then converts each item to
 * UTF-8, checks it and adds it to a local string, which is joined to the output last. A rejected
 * item therefore throws with the output unchanged. The overload for a table only makes the molfile
 * text first.
 */
#include "molstruct/io/sd_writer.h"

#include <stdexcept>

#include "molstruct/io/molfile_writer.h"
#include "molstruct/io/text_encoding.h"

namespace molstruct::io {
namespace {

[[noreturn]] void Reject(const DataItem& item, std::string_view why) {
    throw std::invalid_argument("data item <" + ToUtf8(item.name.View()) +
                                ">: " + std::string(why));
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\f\v\r") == std::string_view::npos;
}

// Whether the line ends a record: "$$$$" and nothing after it but blanks, tabs and returns.
bool IsSeparator(std::string_view line) {
    return line.starts_with("$$$$") && IsBlank(line.substr(4));
}

// Whether the reader would take the line for an item header: ">", then "<" and a ">" after it.
bool LooksLikeHeader(std::string_view line) {
    if (!line.starts_with('>')) {
        return false;
    }
    const std::size_t open = line.find('<');
    return open != std::string_view::npos && line.find('>', open + 1) != std::string_view::npos;
}

bool HasEndLine(std::string_view molfile) {
    for (std::size_t pos = 0; pos < molfile.size();) {
        // Tried at line starts only, as pos moves from one line feed to the next; the text inside
        // a line does not count.
        if (molfile.compare(pos, 6, "M  END") == 0) {
            return true;
        }
        const std::size_t end = molfile.find('\n', pos);
        pos = end == std::string_view::npos ? molfile.size() : end + 1;
    }
    return false;
}

void CheckName(const DataItem& item, std::string_view name) {
    if (name.empty() || name.find_first_of(">\r\n") != std::string_view::npos) {
        Reject(item, "the name is empty or holds \">\" or a line break");
    }
}

void AppendValue(const DataItem& item, std::string_view value, std::string& out) {
    // An empty value has no lines at all, so its header is followed directly by the blank line
    // that closes the item.
    if (value.empty()) {
        return;
    }
    // The bound includes the size itself, so a value ending in a line feed is rejected: "A\n"
    // yields "A" and then an empty line at position 2. "A\nB" yields two lines and passes.
    for (std::size_t pos = 0; pos <= value.size();) {
        const std::size_t end = std::min(value.find('\n', pos), value.size());
        const std::string_view line = value.substr(pos, end - pos);
        if (IsBlank(line) || IsSeparator(line) || LooksLikeHeader(line)) {
            Reject(item, "a value line is blank, \"$$$$\" or reads as an item header");
        }
        out.append(line).push_back('\n');
        pos = end + 1;
    }
}

}  // namespace

void AppendSdRecord(std::string_view molfile, const std::vector<DataItem>& items,
                    std::string& out) {
    if (!HasEndLine(molfile)) {
        throw std::invalid_argument("the molfile text has no \"M  END\" line");
    }
    std::string record(molfile);
    if (!record.ends_with('\n')) {
        record.push_back('\n');
    }
    std::string text;
    for (const DataItem& item : items) {
        text.clear();
        AppendUtf8(text, item.name.View());
        // The check runs on the UTF-8 text, the same bytes that go between the angle brackets.
        CheckName(item, text);
        record.append("> <").append(text).append(">\n");
        text.clear();
        AppendUtf8(text, item.value.View());
        AppendValue(item, text, record);
        record.push_back('\n');
    }
    record.append("$$$$\n");
    out.append(record);
}

void AppendSdRecord(const MoleculeTable& table, const std::vector<DataItem>& items,
                    std::string& out) {
    AppendSdRecord(MolfileText(table), items, out);
}

}  // namespace molstruct::io
