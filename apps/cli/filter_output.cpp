#include "filter_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "arguments.h"

namespace molstruct::cli {
namespace {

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

FilterOutput::~FilterOutput() = default;

bool FilterOutput::Open() {
    if (m_path.empty()) {
        return true;
    }
    try {
        m_file = std::make_unique<SdOutputFile>(m_path);
    } catch (const std::runtime_error& error) {
        m_error = error.what();
        m_failed = true;
        return false;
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

bool FilterOutput::Write(std::string_view bytes) {
    if (m_failed) {
        return false;
    }
    if (m_file) {
        return m_file->Write(bytes) || Fail(m_path);
    }
    m_stdout.Write(bytes);
    return !m_stdout.Failed() || Fail("standard output");
}

bool FilterOutput::Close() {
    if (m_failed) {
        // The new file, if any, goes with m_file.
        return false;
    }
    if (m_file) {
        std::string error;
        if (!m_file->Commit(error)) {
            m_error = error;
            m_failed = true;
            return false;
        }
        return true;
    }
    if (!m_stdout.Close()) {
        errno = m_stdout.Error();
        return Fail("write error on standard output");
    }
    return true;
}

}  // namespace molstruct::cli
