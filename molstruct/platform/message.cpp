#include "molstruct/platform/message.h"

#include <cstdio>
#include <memory>
#include <mutex>


namespace molstruct {
namespace {

int WriteToStandardError(const CString& text, UINT, UINT) {
    std::string bytes;
    for (const wchar_t ch : text.View()) {
        // UTF-8, so that a terminal shows any character of the text.
        const auto c = static_cast<unsigned long>(ch);
        if (c < 0x80) {
            bytes.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            bytes.push_back(static_cast<char>(0xC0 | (c >> 6)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            bytes.push_back(static_cast<char>(0xE0 | (c >> 12)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            bytes.push_back(static_cast<char>(0xF0 | ((c >> 18) & 0x07)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    if (bytes.empty() || bytes.back() != '\n') {
        bytes.push_back('\n');
    }
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    return IDOK;
}

struct SinkState {
    std::mutex mutex;
    std::shared_ptr<const MessageSink> sink;
};

SinkState& State() {
    static SinkState state;
    return state;
}

}  // namespace

int AfxMessageBox(const CString& text, UINT type, UINT helpContext) {
    std::shared_ptr<const MessageSink> sink;
    {
        std::lock_guard lock(State().mutex);
        sink = State().sink;
    }
    if (!sink || !*sink) {
        return WriteToStandardError(text, type, helpContext);
    }
    return (*sink)(text, type, helpContext);
}

MessageSink SetMessageSink(MessageSink sink) {
    std::lock_guard lock(State().mutex);
    MessageSink previous = State().sink ? *State().sink : MessageSink();
    State().sink = sink ? std::make_shared<const MessageSink>(std::move(sink)) : nullptr;
    return previous;
}

}  // namespace molstruct
