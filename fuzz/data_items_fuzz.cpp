// Reads the data items of arbitrary text and checks them against a plain transcription of the
// format: "> ... <NAME> ..." header lines, each value the lines up to a blank line or the next
// header, every item kept, a repeated name too, file order kept. The text also follows a small
// molfile as its record's data items, read in chunks of the size the first two bytes choose:
// the reader passes the data text on as it is, and its items are the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "molstruct/io/data_items.h"
#include "molstruct/io/sd_reader.h"
#include "molstruct/io/text_encoding.h"
#include "sd_read_paths.h"

namespace molstruct::fuzz {
namespace {

constexpr std::string_view kMolfile = "data\n\n\n  0  0  0  0  0  0  0  0  0  0999 V2000\nM  END\n";

// The lines of text without their line ends: a line feed ends a line, and one carriage return
// before it (or at the end of the text) belongs to the line end.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t feed = text.find('\n');
        std::string_view line = text.substr(0, feed);
        text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.push_back(line);
    }
    return lines;
}

bool IsHeader(std::string_view line, std::string_view& name) {
    if (line.empty() || line[0] != '>') {
        return false;
    }
    const std::size_t open = line.find('<');
    if (open == std::string_view::npos) {
        return false;
    }
    const std::size_t close = line.find('>', open + 1);
    if (close == std::string_view::npos) {
        return false;
    }
    name = line.substr(open + 1, close - open - 1);
    return true;
}

bool IsBlankLine(std::string_view line) {
    for (const char c : line) {
        if (c != ' ' && c != '\t' && c != '\f' && c != '\v') {
            return false;
        }
    }
    return true;
}

std::vector<io::DataItem> ReferenceItems(std::string_view text) {
    const std::vector<std::string_view> lines = Lines(text);
    std::vector<io::DataItem> items;
    std::size_t i = 0;
    while (i < lines.size()) {
        std::string_view name;
        if (!IsHeader(lines[i++], name)) {
            continue;
        }
        std::string value;
        for (std::string_view ignored; i < lines.size() && !IsHeader(lines[i], ignored); ++i) {
            if (IsBlankLine(lines[i])) {
                ++i;
                break;
            }
            value += value.empty() ? "" : "\n";
            value += lines[i];
        }
        items.push_back({io::DecodeInputText(name), io::DecodeInputText(value)});
    }
    return items;
}

void ExpectItemsOf(std::string_view text) {
    std::vector<io::DataItem> items;
    io::ReadDataItems(text, items);
    const std::vector<io::DataItem> expected = ReferenceItems(text);
    Expect(items.size() == expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        Expect(items[i].name == expected[i].name);
        Expect(items[i].value == expected[i].value);
        // The first item of the name.
        std::size_t first = 0;
        while (items[first].name != expected[i].name) {
            ++first;
        }
        Expect(io::FindDataItem(items, expected[i].name) == &items[first].value);
    }
}

}  // namespace
}  // namespace molstruct::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace molstruct::fuzz;
    if (size < 2) {
        return 0;
    }
    const std::size_t chunk = 1 + (static_cast<std::size_t>(data[0]) << 8 | data[1]) % 4096;
    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    ExpectItemsOf(text);

    const std::string record = std::string(kMolfile) + std::string(text);
    const Reading read = ReadFile(record, chunk, true);
    Expect(SameReading(read, ReadText(record, true)));
    std::size_t start = 0;
    std::size_t end = 0;
    if (!molstruct::io::FindRecordEnd(record, 0, true, start, end)) {
        Expect(read.records.size() == 1 && read.records[0].data == text);
    }
    for (const molstruct::io::SdRecord& each : read.records) {
        ExpectItemsOf(each.data);
    }
    return 0;
}
