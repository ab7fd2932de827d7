/*
 * Writes an output file under a temporary name and renames it into place at the end. The
 * constructor opens the temporary file, Write appends to it, and Commit closes and renames it. The
 * first failure stays in m_error, so later writes are refused and Commit removes the file.
 */
#include "sd_output_file.h"

#include <zlib.h>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "file_replace.h"

namespace molstruct::cli {

// The open new file: a descriptor, or zlib's gzip writer on it.
struct SdOutputFile::Stream {
    int fd = -1;
    gzFile gz = nullptr;

    // gzclose also closes the descriptor under the gzip writer, so only one of the two is closed
    // here.
    ~Stream() {
        if (gz != nullptr) {
            gzclose(gz);
        } else if (fd >= 0) {
            close(fd);
        }
    }
};

namespace {

bool EndsWithGz(const std::string& path) {
    // A path that is just ".gz" has size 3 and is not compressed.
    return path.size() > 3 && path.compare(path.size() - 3, 3, ".gz") == 0;
}

}  // namespace

SdOutputFile::SdOutputFile(const std::string& path)
    : m_path(path), m_stream(std::make_unique<Stream>()) {
    m_stream->fd = CreateTemporary(path, m_temporary);
    if (m_stream->fd < 0) {
        throw std::runtime_error(path + ": " + std::strerror(errno));
    }
    if (EndsWithGz(path)) {
        m_stream->gz = gzdopen(m_stream->fd, "wb6");
        if (m_stream->gz == nullptr) {
            // The destructor does not run when a constructor throws, so the file is closed and
            // removed here; fd becomes -1 so that ~Stream does not close it again.
            close(m_stream->fd);
            m_stream->fd = -1;
            unlink(m_temporary.c_str());
            throw std::runtime_error(path + ": cannot start the gzip stream");
        }
    }
}

SdOutputFile::~SdOutputFile() {
    // Commit resets m_stream, so a stream still present here was not committed and its file is
    // discarded.
    if (m_stream) {
        m_stream.reset();
        unlink(m_temporary.c_str());
    }
}

bool SdOutputFile::Write(std::string_view bytes) {
    if (m_error != 0 || !m_stream) {
        return false;
    }
    if (m_stream->gz == nullptr) {
        if (!WriteAllBytes(m_stream->fd, bytes)) {
            m_error = errno != 0 ? errno : EIO;
        }
        return m_error == 0;
    }
    while (!bytes.empty()) {
        // gzwrite takes an unsigned length and returns an int, so the bytes go in pieces of at
        // most 1 MiB: 2.5 MiB takes three calls.
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 20));
        if (gzwrite(m_stream->gz, bytes.data(), chunk) != static_cast<int>(chunk)) {
            m_error = errno != 0 ? errno : EIO;
            return false;
        }
        bytes.remove_prefix(chunk);
    }
    return true;
}

bool SdOutputFile::Commit(std::string& error) {
    if (!m_stream) {
        error = m_path + ": already written";
        return false;
    }
    int closed = 0;
    if (m_stream->gz != nullptr) {
        closed = gzclose(m_stream->gz) == Z_OK ? 0 : -1;
    } else {
        closed = fsync(m_stream->fd) == 0 || errno == EINVAL ? close(m_stream->fd) : -1;
        if (closed != 0) {
            close(m_stream->fd);
        }
    }
    // Both handles are already closed, and clearing them keeps ~Stream from closing them again.
    m_stream->gz = nullptr;
    m_stream->fd = -1;
    if (m_error == 0 && closed != 0) {
        m_error = errno != 0 ? errno : EIO;
    }
    if (m_error == 0 && std::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        m_error = errno;
    }
    m_stream.reset();
    if (m_error != 0) {
        unlink(m_temporary.c_str());
        error = m_path + ": " + std::strerror(m_error);
        return false;
    }
    return true;
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code failed;
    return std::filesystem::equivalent(a, b, failed) && !failed;
}

}  // namespace molstruct::cli
