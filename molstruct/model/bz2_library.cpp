#include "molstruct/model/bz2_library.h"

#include <cstdlib>

namespace molstruct {
namespace {

void* LookUp(const DynamicLibrary& library, const char* name) {
    void* symbol = library.Symbol(name);
    if (symbol == nullptr) {
        symbol = library.Symbol((std::string("BZ2_") + name).c_str());
    }
    return symbol;
}

}  // namespace

std::vector<std::string> Bz2LibraryFileNames() {
    const char* chosen = std::getenv("MOLSTRUCT_BZ2_LIBRARY");
    if (chosen != nullptr && *chosen != 0) {
        return {chosen};
    }
    return {"libbz2.so.1.0", "libbz2.so.1", "libbz2.so"};
}

bool OpenBz2Library(DynamicLibrary& library, Bz2CompressFunction& compress,
                    Bz2DecompressFunction& decompress) {
    for (const std::string& fileName : Bz2LibraryFileNames()) {
        if (!library.Open(fileName)) {
            continue;
        }
        void* compressSymbol = LookUp(library, "bzBuffToBuffCompress");
        void* decompressSymbol = LookUp(library, "bzBuffToBuffDecompress");
        if (compressSymbol != nullptr && decompressSymbol != nullptr) {
            compress = reinterpret_cast<Bz2CompressFunction>(compressSymbol);
            decompress = reinterpret_cast<Bz2DecompressFunction>(decompressSymbol);
            return true;
        }
        library.Close();
    }
    return false;
}

}  // namespace molstruct
