#include "terminal.h"

#include <unistd.h>

#include <cstdio>

namespace molstruct::cli {

bool Terminal::StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

bool Terminal::StandardOutputIsTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

void Terminal::WriteLocked(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
}

void Terminal::EraseProgressLocked() {
    if (!m_progress.empty()) {
        WriteLocked("\r\x1b[K");
    }
}

void Terminal::WriteProgressLocked() {
    if (!m_progress.empty()) {
        WriteLocked("\r");
        WriteLocked(m_progress);
        WriteLocked("\x1b[K");
    }
}

void Terminal::Message(std::string_view text) {
    std::string line = "molstruct: ";
    line.append(text);
    line.push_back('\n');
    const std::lock_guard lock(m_mutex);
    EraseProgressLocked();
    WriteLocked(line);
    WriteProgressLocked();
    std::fflush(stderr);
}

void Terminal::Progress(std::string_view line) {
    const std::lock_guard lock(m_mutex);
    m_progress.assign(line.data(), line.size());
    WriteProgressLocked();
    std::fflush(stderr);
}

void Terminal::ClearProgress() {
    const std::lock_guard lock(m_mutex);
    EraseProgressLocked();
    m_progress.clear();
    std::fflush(stderr);
}

}  // namespace molstruct::cli
