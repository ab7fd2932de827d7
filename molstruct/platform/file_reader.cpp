#include "molstruct/platform/file_reader.h"

#include <cstdio>
#include <memory>

namespace molstruct {

bool ReadWholeFile(const std::string& path, std::string& bytes, std::size_t limit) {
    bytes.clear();
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        return false;
    }
    char chunk[1 << 16];
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
        if (n > limit - bytes.size()) {
            bytes.clear();
            return false;
        }
        bytes.append(chunk, n);
        if (n < sizeof chunk) {
            break;
        }
    }
    if (std::ferror(file.get()) != 0) {
        bytes.clear();
        return false;
    }
    return true;
}

}  // namespace molstruct
