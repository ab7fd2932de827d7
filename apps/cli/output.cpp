#include "output.h"

#include <cerrno>
#include <cstdio>

namespace molstruct::cli {

Output::Output() : Output(Writer()) {}

Output::Output(Writer writer) : m_writer(std::move(writer)) {
    if (!m_writer) {
        std::setvbuf(stdout, nullptr, _IOFBF, std::size_t{1} << 16);
    }
}

void Output::NoteFailure() {
    if (m_error == 0) {
        m_error = errno != 0 ? errno : EIO;
    }
}

void Output::Write(std::string_view bytes) {
    if (Failed()) {
        return;
    }
    if (m_writer) {
        if (!m_writer(bytes)) {
            m_error = EPIPE;
        }
        return;
    }
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        NoteFailure();
    }
}

bool Output::Close() {
    if (Failed()) {
        return false;
    }
    if (m_writer) {
        return true;
    }
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        NoteFailure();
        return false;
    }
    return true;
}

}  // namespace molstruct::cli
