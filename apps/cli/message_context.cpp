#include "message_context.h"

namespace molstruct::cli {

LibraryMessages::LibraryMessages(Terminal& terminal) {
    m_previous = SetMessageSink([&terminal](const CString& text, UINT, UINT) {
        terminal.Message(io::CurrentReadingPrefix() + io::MessageText(text));
        return IDOK;
    });
}

LibraryMessages::~LibraryMessages() {
    SetMessageSink(std::move(m_previous));
}

}  // namespace molstruct::cli
