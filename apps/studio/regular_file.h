#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>

#include "file_descriptor.h"

namespace molstruct::studio {

// The most the studio reads of a project file: the largest record a project holds (16 MiB, as
// the command line allows), compressed and text-armoured, with its groups and atom numbers.
inline constexpr std::size_t kMaxProjectFileBytes = std::size_t{32} << 20;
// The most the studio reads of a methods file.
inline constexpr std::size_t kMaxMethodsFileBytes = std::size_t{1} << 20;

// Opens a file for reading if it is a regular file once its links are followed. Opening never
// waits (on a FIFO with no writer, say), and the type is that of the opened file, so a path
// that changes meanwhile cannot slip another kind of file in. On failure returns nothing and
// reason says why, in the words of a message: "it is a folder, not a file", the system's text.
std::optional<FileDescriptor> OpenRegularFile(const QString& path, QString& reason);

// The whole content of a regular file of at most limit bytes. A larger file, one that is not
// regular or one that cannot be read gives nothing, and reason says why.
std::optional<QByteArray> ReadRegularFile(const QString& path, std::size_t limit, QString& reason);

}  // namespace molstruct::studio
