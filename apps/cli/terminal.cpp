#include "terminal.h"

#include <unistd.h>

#include <cstdio>

#include "molstruct/io/text_encoding.h"

namespace molstruct::cli {
namespace {

// The messages that the current thread holds back, if any.
thread_local HeldMessages* t_held = nullptr;

}  // namespace

bool Terminal::StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

bool Terminal::StandardOutputIsTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

void Terminal::AppendMessageLine(std::string& out, std::string_view text) {
    out.append("molstruct: ");
    io::AppendVisibleText(out, text);
    out.push_back('\n');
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
    if (t_held != nullptr) {
        t_held->Add(text);
        return;
    }
    std::string line;
    AppendMessageLine(line, text);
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

HeldMessages::HeldMessages(std::string& lines, std::size_t limit, Spill spill)
    : m_lines(lines), m_limit(limit), m_spill(std::move(spill)), m_previous(t_held) {
    t_held = this;
}

HeldMessages::~HeldMessages() {
    t_held = m_previous;
}

void HeldMessages::Add(std::string_view text) {
    Terminal::AppendMessageLine(m_lines, text);
    if (m_lines.size() > m_limit) {
        // What the spill writes is written, not held again.
        t_held = m_previous;
        m_spill(m_lines);
        t_held = this;
    }
}

}  // namespace molstruct::cli
