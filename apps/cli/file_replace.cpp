#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace molstruct::cli {
namespace {

// Closes a descriptor when it goes, unless it was released.
class Descriptor {
  public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_fd; }
    // Closes it now; false with errno set when the close reported an error.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

  private:
    int m_fd;
};

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Fail(const std::string& path, std::string& error) {
    error = path + ": " + std::strerror(errno != 0 ? errno : EIO);
    return false;
}

bool WriteInPlace(const std::string& path, std::string_view bytes, std::string& error,
                  const DescriptorWriter& write) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (file.Get() < 0 || !write(file.Get(), bytes) || !file.Close()) {
        return Fail(path, error);
    }
    return true;
}

// Writes bytes to a new file beside target and renames it over target; the new file takes
// the permissions in mode when it is given. Messages name the file shown.
bool WriteAndRename(const std::string& target, const std::string& shown, const mode_t* mode,
                    std::string_view bytes, std::string& error, const DescriptorWriter& write) {
    std::string temporary;
    Descriptor file(CreateTemporary(target, temporary));
    if (file.Get() < 0) {
        return Fail(shown, error);
    }
    errno = 0;
    const bool written = (mode == nullptr || ::fchmod(file.Get(), *mode) == 0) &&
                         write(file.Get(), bytes) && ::fsync(file.Get()) == 0 && file.Close() &&
                         ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        const int reason = errno;
        ::unlink(temporary.c_str());
        errno = reason;
        return Fail(shown, error);
    }
    const std::string folder = FolderOf(target);
    // The rename lasts once the folder is on the disk too; a folder that cannot be synced
    // still holds the new file.
    const Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() >= 0) {
        ::fsync(directory.Get());
    }
    return true;
}

}  // namespace

// Creates a file of a name not yet taken beside target, with the permissions that a new file
// gets; its name goes to temporary. -1 with errno set when none can be made.
int CreateTemporary(const std::string& target, std::string& temporary) {
    const std::string stem =
        FolderOf(target) + "/." + BaseNameOf(target) + "." + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = stem + std::to_string(attempt) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

bool WriteAllBytes(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string& error,
                 const DescriptorWriter& write) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            return Fail(path, error);
        }
        return WriteAndRename(path, path, nullptr, bytes, error, write);
    }
    if (!S_ISREG(info.st_mode)) {
        return WriteInPlace(path, bytes, error, write);
    }
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                               &std::free);
    if (!resolved) {
        return Fail(path, error);
    }
    const mode_t mode = info.st_mode & 07777;
    return WriteAndRename(resolved.get(), path, &mode, bytes, error, write);
}

}  // namespace molstruct::cli
