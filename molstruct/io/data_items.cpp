#include "molstruct/io/data_items.h"

#include <functional>
#include <unordered_set>

#include "molstruct/io/sd_reader.h"
#include "molstruct/io/text_encoding.h"

namespace molstruct::io {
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

// The items read so far, by name: indexes into the list, hashed and compared by the names they
// point to, so that a name met again is found in constant time.
class NamesSeen {
  public:
    explicit NamesSeen(const std::vector<DataItem>& items)
        : m_indexes(0, NameHash{&items}, SameName{&items}) {}

    // Whether the item at index is the first of its name (and now remembered).
    bool AddFirst(std::size_t index) { return m_indexes.insert(index).second; }

  private:
    struct NameHash {
        const std::vector<DataItem>* items;
        std::size_t operator()(std::size_t index) const {
            return std::hash<std::wstring_view>()((*items)[index].name.View());
        }
    };
    struct SameName {
        const std::vector<DataItem>* items;
        bool operator()(std::size_t a, std::size_t b) const {
            return (*items)[a].name == (*items)[b].name;
        }
    };
    std::unordered_set<std::size_t, NameHash, SameName> m_indexes;
};

}  // namespace

const CString* FindDataItem(const std::vector<DataItem>& items, const CString& name) {
    for (const DataItem& item : items) {
        if (item.name == name) {
            return &item.value;
        }
    }
    return nullptr;
}

void KeepFirstOfEachName(std::vector<DataItem>& items) {
    // The names are looked up in the list as it is, and only then is it compacted.
    std::vector<bool> first(items.size());
    NamesSeen seen(items);
    for (std::size_t i = 0; i < items.size(); ++i) {
        first[i] = seen.AddFirst(i);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (first[i]) {
            if (kept != i) {
                items[kept] = std::move(items[i]);
            }
            ++kept;
        }
    }
    items.resize(kept);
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
        items.push_back({DecodeInputText(name), DecodeInputText(value)});
    }
}

}  // namespace molstruct::io
