#include "molstruct/io/message_lines.h"

#include "molstruct/io/text_encoding.h"

namespace molstruct::io {
namespace {

// The messages that the current thread holds back, if any.
thread_local HeldMessages* t_held = nullptr;

}  // namespace

void AppendMessageLine(std::string& out, std::string_view text) {
    out.append("molstruct: ");
    AppendVisibleText(out, text);
    out.push_back('\n');
}

bool HoldMessage(std::string_view text) {
    if (t_held == nullptr) {
        return false;
    }
    t_held->Add(text);
    return true;
}

HeldMessages::HeldMessages(std::string& lines, std::size_t limit, Spill spill)
    : m_lines(lines), m_limit(limit), m_spill(std::move(spill)), m_previous(t_held) {
    t_held = this;
}

HeldMessages::~HeldMessages() {
    t_held = m_previous;
}

void HeldMessages::Add(std::string_view text) {
    AppendMessageLine(m_lines, text);
    if (m_lines.size() > m_limit) {
        // What the spill writes is written, not held again.
        t_held = m_previous;
        m_spill(m_lines);
        t_held = this;
    }
}

}  // namespace molstruct::io
