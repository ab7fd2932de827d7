#include "terminal.h"

#include <unistd.h>

#include <cstdio>

#include "molstruct/io/message_lines.h"

namespace molstruct::cli {
bool Terminal::StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

bool Terminal::StandardOutputIsTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

void Terminal::WriteLocked(std::string_view bytes) {
    if (m_writer) {
        m_writer(bytes);
        return;
    }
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
    if (io::HoldMessage(text)) {
        return;
    }
    std::string line;
    io::AppendMessageLine(line, text);
    WriteLines(line);
}

void Terminal::WriteLines(std::string_view lines) {
    if (lines.empty()) {
        return;
    }
    const std::lock_guard lock(m_mutex);
    EraseProgressLocked();
    WriteLocked(lines);
    WriteProgressLocked();
    if (!m_writer) {
        std::fflush(stderr);
    }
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
