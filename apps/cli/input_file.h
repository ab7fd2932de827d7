#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace molstruct::cli {

// An input opened for reading in chunks: a file by its path, or standard input for "-".
class InputFile {
  public:
    // Opens path; on failure returns null and sets error to the errno value.
    static std::unique_ptr<InputFile> Open(const std::string& path, int& error);
    // Reads from an open descriptor, closing it at the end when owned.
    InputFile(int fd, bool owned, std::string displayName);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Reads up to size bytes; 0 at the end of the input, -1 on a read error (errno kept).
    long Read(char* buffer, std::size_t size);
    // Gives back bytes that Read returned (the start of the input, looked at to tell what it
    // holds), so that Read returns them again before it reads on. ReadAt does not see them.
    void Unread(std::string bytes);
    // Reads size bytes from offset on, without moving the position that Read reads from; fewer
    // at the end of the input, -1 on a read error (errno kept). For inputs of known size only;
    // several threads may read at once.
    long ReadAt(char* buffer, std::size_t size, std::uint64_t offset) const;
    // The size of a regular file, or -1 when it is unknown (a pipe or terminal).
    std::int64_t KnownSize() const { return m_knownSize; }
    // "standard input" for "-", else the path.
    const std::string& DisplayName() const { return m_displayName; }

  private:
    int m_fd;
    bool m_owned;
    std::int64_t m_knownSize = -1;
    std::string m_displayName;
    std::string m_unread;
    std::size_t m_unreadTaken = 0;
};

// The name of an input in messages: "standard input" for "-".
std::string InputDisplayName(const std::string& path);

}  // namespace molstruct::cli
