#include "filter_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "arguments.h"
#include "file_replace.h"

namespace molstruct::cli {
namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Whether path is the same file as one of the inputs (standard input included).
bool IsInput(const std::string& path, const std::vector<std::string>& inputs) {
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) {
        return false;
    }
    for (const std::string& input : inputs) {
        struct stat info {};
        const int status =
            input == "-" ? ::fstat(STDIN_FILENO, &info) : ::stat(input.c_str(), &info);
        if (status == 0 && info.st_dev == target.st_dev && info.st_ino == target.st_ino) {
            return true;
        }
    }
    return false;
}

}  // namespace

FilterOutput::FilterOutput(const std::string& path, const std::vector<std::string>& inputs)
    : m_path(path) {
    if (!path.empty() && IsInput(path, inputs)) {
        throw UsageError("-o " + path + " is one of the input files; write to another file");
    }
}

FilterOutput::~FilterOutput() {
    if (m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_temporary.c_str());
    }
}

bool FilterOutput::Open() {
    if (m_path.empty()) {
        return true;
    }
    m_fd = CreateTemporary(m_path, m_temporary);
    if (m_fd < 0) {
        return Fail(m_path);
    }
    if (EndsWith(m_path, ".gz")) {
        m_gzip = std::make_unique<GzipWriter>(&FilterOutput::WriteFileBytes, this);
    }
    return true;
}

bool FilterOutput::Fail(const std::string& what) {
    if (!m_failed) {
        m_error = what + ": " + std::strerror(errno != 0 ? errno : EIO);
    }
    m_failed = true;
    return false;
}

bool FilterOutput::WriteFileBytes(void* self, std::string_view bytes) {
    return static_cast<FilterOutput*>(self)->WritePlain(bytes);
}

bool FilterOutput::WritePlain(std::string_view bytes) {
    if (m_fd < 0) {
        m_stdout.Write(bytes);
        return !m_stdout.Failed();
    }
    return WriteAllBytes(m_fd, bytes) || Fail(m_path);
}

bool FilterOutput::Write(std::string_view bytes) {
    if (m_failed) {
        return false;
    }
    const bool written = m_gzip ? m_gzip->Write(bytes) : WritePlain(bytes);
    return written || Fail(m_path.empty() ? "standard output" : m_path);
}

bool FilterOutput::Close() {
    if (m_failed) {
        return false;
    }
    if (m_gzip && !m_gzip->Finish()) {
        return Fail(m_path);
    }
    if (m_fd < 0) {
        if (!m_stdout.Close()) {
            errno = m_stdout.Error();
            return Fail("write error on standard output");
        }
        return true;
    }
    const int fd = m_fd;
    m_fd = -1;
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed || ::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        const int error = errno;
        ::unlink(m_temporary.c_str());
        errno = error;
        return Fail(m_path);
    }
    return true;
}

}  // namespace molstruct::cli
