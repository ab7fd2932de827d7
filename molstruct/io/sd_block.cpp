/*
 * Cuts an SD file into byte ranges that can be read apart from each other. RecordBoundaryFrom
 * moves an offset on to a record boundary, ReadBlock loads the bytes between two boundaries, and
 * BlockReader reads the records in them.
 */
#include "molstruct/io/sd_block.h"

#include <algorithm>
#include <string_view>

#include "molstruct/io/sd_reader.h"

namespace molstruct::io {
namespace {

constexpr std::size_t kFirstWindow = std::size_t{64} << 10;

}  // namespace

bool ReadBlock(const InputFile& input, std::uint64_t start, std::uint64_t end, std::string& text) {
    // An end at or before start gives an empty text and counts as success.
    text.resize(end > start ? static_cast<std::size_t>(end - start) : 0);
    std::size_t filled = 0;
    // A read may return fewer bytes than asked for, so reading goes on from where the last one
    // ended.
    while (filled < text.size()) {
        const long n = input.ReadAt(text.data() + filled, text.size() - filled, start + filled);
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;  // the file has shrunk
        }
        filled += static_cast<std::size_t>(n);
    }
    // Cuts off the zero bytes that resize put in and no read replaced.
    text.resize(filled);
    return true;
}

SdReader BlockReader(std::string_view text, std::uint64_t start) {
    SdReader reader(text);
    if (start > 0) {
        reader.StartInsideFile();
    }
    return reader;
}

std::int64_t RecordBoundaryFrom(const InputFile& input, std::uint64_t offset, std::uint64_t size) {
    if (offset == 0 || offset >= size) {
        return static_cast<std::int64_t>(std::min(offset, size));
    }
    // The window starts one byte early: a line starts at offset when that byte is a line feed.
    const std::uint64_t base = offset - 1;
    std::string window;
    // A record end may lie past the window, so the window is read again from base at twice the
    // length: 64 KiB, then 128 KiB.
    for (std::size_t length = kFirstWindow;; length *= 2) {
        const std::uint64_t end = std::min<std::uint64_t>(size, base + length);
        if (!ReadBlock(input, base, end, window)) {
            return -1;
        }
        const bool atEnd = base + window.size() >= size;
        const std::size_t feed = window.find('\n');
        if (feed != std::string::npos) {
            std::size_t recordEnd = 0;
            std::size_t lineStart = 0;
            // Positions count from base: for offset 100, base is 99, and a feed at index 0 makes
            // the search start at index 1, which is byte 100.
            if (FindSureRecordEnd(window, feed + 1, atEnd, lineStart, recordEnd)) {
                return static_cast<std::int64_t>(base + recordEnd);
            }
        }
        if (atEnd) {
            return static_cast<std::int64_t>(size);
        }
    }
}

}  // namespace molstruct::io
