#include "molstruct/model/molfile_reader.h"

#include "molstruct/model/v2000_reader.h"
#include "molstruct/model/v3000_reader.h"

namespace molstruct {

const MolfileReader& ReaderFor(MolfileLines lines) {
    static const V2000Reader v2000;
    static const V3000Reader v3000;
    std::wstring_view line;
    for (int i = 0; i < 4; ++i) {
        if (!lines.Next(line)) {
            return v2000;
        }
    }
    if (line.find(L"V3000") != std::wstring_view::npos) {
        return v3000;
    }
    return v2000;
}

}  // namespace molstruct
