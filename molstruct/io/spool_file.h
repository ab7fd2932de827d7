#pragma once

#include "molstruct/platform/export.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace molstruct::io {

// A temporary file without a name, in $TMPDIR or /tmp, that holds bytes written at offsets
// until it is closed; gone with the object (and with the process, however it ends).
class MOLSTRUCT_API SpoolFile {
  public:
    // A new spool file, or null when none can be made.
    static std::unique_ptr<SpoolFile> Create();
    explicit SpoolFile(int fd) : m_fd(fd) {}
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    // Writes size bytes at offset; false (errno set) when not all of them could be written.
    bool WriteAt(const char* bytes, std::size_t size, std::uint64_t offset);
    // Reads size bytes from offset; false (errno set, EIO for a short file) unless all were read.
    bool ReadAt(char* bytes, std::size_t size, std::uint64_t offset) const;

  private:
    int m_fd;
};

}  // namespace molstruct::io
