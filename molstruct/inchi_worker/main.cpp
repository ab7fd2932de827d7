// molstruct-inchi: answers the library's InChI requests, one message in, one message out, on
// standard input and output, until standard input ends. A crash of the InChI library ends this
// process only; the library starts another.
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "molstruct/inchi_worker/inchi_requests.h"
#include "molstruct/io/inchi_frames.h"

namespace {

constexpr std::size_t kMaxRequestBytes = std::size_t{4} << 20;

bool WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads more of standard input onto buffer; false at its end or on an error.
bool ReadMore(std::string& buffer) {
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        buffer.append(chunk, static_cast<std::size_t>(got));
        return true;
    }
}

}  // namespace

int main() {
    std::string unread;
    std::string request;
    for (;;) {
        const molstruct::io::FrameState state =
            molstruct::io::TakeFrame(unread, kMaxRequestBytes, request);
        if (state == molstruct::io::FrameState::kMalformed) {
            return 1;
        }
        if (state == molstruct::io::FrameState::kIncomplete) {
            if (!ReadMore(unread)) {
                return unread.empty() ? 0 : 1;
            }
            continue;
        }
        const std::string answer = molstruct::io::AnswerInchiRequest(request);
        if (!WriteAll(molstruct::io::FramedMessage(answer))) {
            return 1;
        }
    }
}
