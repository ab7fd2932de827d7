#pragma once

#include <QString>
#include <cstddef>
#include <string>

namespace molstruct::studio {

// The studio holds all records of a file in memory, and reads no more than this of a file's
// text, inflated or not.
inline constexpr std::size_t kMaxFileTextBytes = std::size_t{64} << 20;

// The text of a file as the studio reads it. Gzip data is inflated: a file whose name ends in
// ".gz" (any letter case) or that starts with the gzip magic bytes, concatenated members
// making one text.
struct FileText {
    bool opened = false;  // false: nothing was read, and stopped says why
    std::string bytes;
    // Empty when the whole file was read; else why reading stopped (a read error, damaged gzip
    // data, the size limit): bytes then holds what came before that point.
    QString stopped;
};

// Reads at most limit bytes of text from a regular file (see OpenRegularFile).
FileText ReadFileText(const QString& path, std::size_t limit = kMaxFileTextBytes);

}  // namespace molstruct::studio
