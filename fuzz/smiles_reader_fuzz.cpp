// Feeds arbitrary bytes to the SMILES reader; what it reads is written as canonical and as-drawn
// SMILES, which must read again, the canonical one to the same canonical text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "molstruct/io/smiles_reader.h"
#include "molstruct/io/smiles_writer.h"

namespace {

molstruct::MoleculeTable ReadAgain(const std::string& smiles) {
    molstruct::io::SmilesReadResult result = molstruct::io::ReadSmiles(smiles);
    if (!result.ok()) {
        std::abort();
    }
    return std::move(result.table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const molstruct::io::SmilesReadResult result = molstruct::io::ReadSmiles(text);
    if (!result.ok()) {
        return 0;
    }
    const std::string canonical = molstruct::io::CanonicalSmiles(result.table);
    if (!canonical.empty() && molstruct::io::CanonicalSmiles(ReadAgain(canonical)) != canonical) {
        std::abort();
    }
    const std::string drawn = molstruct::io::AsDrawnSmiles(result.table);
    if (!drawn.empty()) {
        ReadAgain(drawn);
    }
    return 0;
}
