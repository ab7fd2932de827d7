/*
 * Writes a message as its decimal byte count, a line end and its bytes, and takes such messages
 * off the front of a growing buffer.
 */
#include "molstruct/io/inchi_frames.h"

#include <charconv>

namespace molstruct::io {

std::string FramedMessage(std::string_view message) {
    std::string framed = std::to_string(message.size());
    framed += '\n';
    framed += message;
    return framed;
}

FrameState TakeFrame(std::string& buffer, std::size_t maxBytes, std::string& message) {
    constexpr std::size_t kMaxLengthDigits = 20;
    const std::size_t end = buffer.find('\n');
    if (end == std::string::npos) {
        // No 64-bit length has more than 20 digits, so more bytes without a line end cannot become
        // one.
        return buffer.size() > kMaxLengthDigits ? FrameState::kMalformed : FrameState::kIncomplete;
    }
    std::size_t length = 0;
    const char* const first = buffer.data();
    const auto [stop, error] = std::from_chars(first, first + end, length);
    if (end == 0 || error != std::errc() || stop != first + end || length > maxBytes) {
        return FrameState::kMalformed;
    }
    // The buffer stays untouched here, so the caller can append and call again.
    if (buffer.size() - end - 1 < length) {
        return FrameState::kIncomplete;
    }
    message.assign(buffer, end + 1, length);
    buffer.erase(0, end + 1 + length);
    return FrameState::kComplete;
}

}  // namespace molstruct::io
