#pragma once
// Messages between the library and the InChI worker process: a decimal length, a line end, then
// that many bytes. Internal.
#include <cstddef>
#include <string>
#include <string_view>

namespace molstruct::io {

std::string FramedMessage(std::string_view message);

enum class FrameState {
    kIncomplete,  // more bytes are needed
    kComplete,    // message holds the first message; its bytes are gone from the buffer
    kMalformed,   // the buffer starts with no length, or one above the bound
};

// Takes the first whole message of at most maxBytes bytes from the front of buffer.
FrameState TakeFrame(std::string& buffer, std::size_t maxBytes, std::string& message);

}  // namespace molstruct::io
