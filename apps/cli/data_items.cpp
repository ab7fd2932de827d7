#include "data_items.h"

#include "sd_reader.h"
#include "text_encoding.h"

namespace molstruct::cli {
namespace {

// The next line of text from pos on, without its line end; pos moves past it.
std::string_view NextLine(std::string_view text, std::size_t& pos) {
    const std::size_t end = text.find('\n', pos);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    const std::string_view line = StripLineEnd(text.substr(pos, next - pos));
    pos = next;
    return line;
}

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\f\v") == std::string_view::npos;
}

// The name of a header line, false for a line that is none.
bool HeaderName(std::string_view line, std::string_view& name) {
    if (!line.starts_with('>')) {
        return false;
    }
    const std::size_t open = line.find('<');
    const std::size_t close = open == std::string_view::npos ? open : line.find('>', open + 1);
    if (close == std::string_view::npos) {
        return false;
    }
    name = line.substr(open + 1, close - open - 1);
    return true;
}

}  // namespace

const CString* FindDataItem(const std::vector<DataItem>& items, const CString& name) {
    for (const DataItem& item : items) {
        if (item.name == name) {
            return &item.value;
        }
    }
    return nullptr;
}

void ReadDataItems(std::string_view text, std::vector<DataItem>& items) {
    items.clear();
    std::size_t pos = 0;
    std::string value;
    while (pos < text.size()) {
        std::string_view name;
        if (!HeaderName(NextLine(text, pos), name)) {
            continue;
        }
        value.clear();
        while (pos < text.size()) {
            const std::size_t lineStart = pos;
            const std::string_view line = NextLine(text, pos);
            if (IsBlank(line)) {
                break;
            }
            std::string_view next;
            if (HeaderName(line, next)) {
                pos = lineStart;  // the next item, without the blank line before it
                break;
            }
            if (!value.empty()) {
                value.push_back('\n');
            }
            value.append(line);
        }
        CString decoded = DecodeInputText(name);
        if (FindDataItem(items, decoded) == nullptr) {
            items.push_back({std::move(decoded), DecodeInputText(value)});
        }
    }
}

}  // namespace molstruct::cli
