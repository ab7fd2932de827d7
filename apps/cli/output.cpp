#include "output.h"

#include <cstdio>

namespace molstruct::cli {

Output::Output() {
    std::setvbuf(stdout, nullptr, _IOFBF, std::size_t{1} << 16);
}

void Output::Write(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

bool Output::Close() {
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

}  // namespace molstruct::cli
