#include "molstruct/platform/message.h"

#include <cstdio>
#include <memory>
#include <mutex>

#include "molstruct/platform/utf8.h"

namespace molstruct {
namespace {

int WriteToStandardError(const CString& text, UINT, UINT) {
    // UTF-8, so that a terminal shows any character of the text.
    std::string bytes = ToUtf8(text.View());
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
