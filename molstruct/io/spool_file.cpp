/*
 * Keeps bytes in an unlinked temporary file that is reached only through its descriptor. Create
 * picks the folder, opens the file and hands the descriptor to a SpoolFile, which owns it and
 * closes it when destroyed. Each read or write passes its own offset to pread or pwrite, so calls
 * share no file position.
 */
#include "molstruct/io/spool_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace molstruct::io {
namespace {

std::string TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

// A file in folder that has no name from the start, or one whose name is removed at once.
int OpenNameless(const std::string& folder) {
#ifdef O_TMPFILE
    // Not every file system supports O_TMPFILE, so a failure here falls through to the named file
    // below.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
        return fd;
    }
#endif
    std::string name = folder + "/molstruct-spool.XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0) {
        ::unlink(name.c_str());
    }
    return named;
}

}  // namespace

std::unique_ptr<SpoolFile> SpoolFile::Create() {
    const int fd = OpenNameless(TemporaryFolder());
    return fd >= 0 ? std::make_unique<SpoolFile>(fd) : nullptr;
}

SpoolFile::~SpoolFile() {
    ::close(m_fd);
}

bool SpoolFile::WriteAt(const char* bytes, std::size_t size, std::uint64_t offset) {
    std::size_t done = 0;
    // One call may write fewer bytes than asked, so the loop goes on from the first byte not yet
    // written.
    while (done < size) {
        const ssize_t n =
            ::pwrite(m_fd, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A return of 0 sets no errno, so one is given here for the caller to report.
            if (n == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SpoolFile::ReadAt(char* bytes, std::size_t size, std::uint64_t offset) const {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n =
            ::pread(m_fd, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                errno = EIO;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace molstruct::io
