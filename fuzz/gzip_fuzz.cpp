// Feeds arbitrary bytes to the gzip reader of the command line, in pieces of the sizes the first
// two bytes choose, with the checksums checked by the inflater and checked apart. Whatever the
// pieces, the inflated text and the outcome are the same, and what inflates whole with one
// check inflates whole with the other.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "molstruct/io/gzip_checksums.h"
#include "molstruct/io/gzip_stream.h"

namespace {

// Beyond this much text a run says nothing more: a small input may inflate a thousandfold.
constexpr std::size_t kMaxText = std::size_t{8} << 20;

struct Outcome {
    std::string text;
    bool whole = false;  // inflated to its end without a failure
    bool cut = false;    // stopped at kMaxText
};

Outcome Inflate(std::string_view data, std::size_t sourceStep, std::size_t readStep, bool apart) {
    molstruct::io::MemberChecksums checksums;
    std::size_t pos = 0;
    molstruct::io::GzipStream stream(
        [&](char* buffer, std::size_t size) {
            const std::size_t count = std::min({size, sourceStep, data.size() - pos});
            std::copy_n(data.data() + pos, count, buffer);
            pos += count;
            return static_cast<long>(count);
        },
        apart ? &checksums : nullptr);
    const bool checkedHere = apart && molstruct::io::GzipStream::ChecksApart();
    Outcome outcome;
    std::string piece(readStep, '\0');
    while (outcome.text.size() < kMaxText) {
        const long n = stream.Read(piece.data(), piece.size());
        if (n < 0) {
            return outcome;
        }
        const auto count = static_cast<std::size_t>(n);
        const std::size_t passed = checkedHere ? checksums.Take(piece.data(), count) : count;
        outcome.text.append(piece, 0, passed);
        if (checkedHere && checksums.Failed()) {
            return outcome;
        }
        if (n == 0) {
            outcome.whole = true;
            return outcome;
        }
    }
    outcome.cut = true;
    return outcome;
}

void Expect(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t sourceStep = 1 + data[0] % 97;
    const std::size_t readStep = std::size_t{64} << (data[1] % 8);
    const std::string_view gzip(reinterpret_cast<const char*>(data) + 2, size - 2);
    const Outcome inline_ = Inflate(gzip, 1 << 20, 1 << 20, false);
    const Outcome pieces = Inflate(gzip, sourceStep, readStep, false);
    const Outcome apart = Inflate(gzip, sourceStep, readStep, true);
    if (inline_.cut || pieces.cut || apart.cut) {
        return 0;
    }
    Expect(pieces.whole == inline_.whole);
    Expect(apart.whole == inline_.whole);
    if (inline_.whole) {
        Expect(pieces.text == inline_.text);
        Expect(apart.text == inline_.text);
    }
    return 0;
}
