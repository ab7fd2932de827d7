#include "input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace molstruct::cli {

std::string InputDisplayName(const std::string& path) {
    return path == "-" ? std::string("standard input") : path;
}

std::unique_ptr<InputFile> InputFile::Open(const std::string& path, int& error) {
    error = 0;
    if (path == "-") {
        return std::make_unique<InputFile>(STDIN_FILENO, false, InputDisplayName(path));
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        error = EISDIR;
        return nullptr;
    }
    return std::make_unique<InputFile>(fd, true, path);
}

InputFile::InputFile(int fd, bool owned, std::string displayName)
    : m_fd(fd), m_owned(owned), m_displayName(std::move(displayName)) {
    struct stat info {};
    if (::fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode)) {
        m_knownSize = static_cast<std::int64_t>(info.st_size);
    }
}

InputFile::~InputFile() {
    if (m_owned) {
        ::close(m_fd);
    }
}

void InputFile::Unread(std::string bytes) {
    m_unread = std::move(bytes);
    m_unreadTaken = 0;
}

long InputFile::Read(char* buffer, std::size_t size) {
    if (m_unreadTaken < m_unread.size()) {
        const std::size_t count = std::min(size, m_unread.size() - m_unreadTaken);
        std::memcpy(buffer, m_unread.data() + m_unreadTaken, count);
        m_unreadTaken += count;
        return static_cast<long>(count);
    }
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, size);
        if (n >= 0 || errno != EINTR) {
            return static_cast<long>(n);
        }
    }
}

long InputFile::ReadAt(char* buffer, std::size_t size, std::uint64_t offset) const {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(m_fd, buffer + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long>(done);
}

}  // namespace molstruct::cli
