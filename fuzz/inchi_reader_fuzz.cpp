// Reads arbitrary text as an InChI and writes the InChI of what it read: errors, never crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "molstruct/io/inchi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kMaxLength = 2000;  // the library is slow on long texts
    if (size > kMaxLength) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const molstruct::io::InchiTable read = molstruct::io::MoleculeTableOfInchi(text);
    if (read.error.empty()) {
        const molstruct::io::InchiResult written = molstruct::io::InchiOf(read.table);
        if (written.error.empty() && written.inchi.rfind("InChI=", 0) != 0) {
            __builtin_trap();
        }
    }
    return 0;
}
