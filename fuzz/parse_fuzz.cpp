// Feeds arbitrary bytes to the molfile readers: the parser (plain and compressed), the molfile
// text access and the field readers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "molstruct/model/compressed_string.h"
#include "molstruct/model/mol_file.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/codepage.h"
#include "molstruct/platform/field_reader.h"
#include "molstruct/platform/message.h"
#include "molstruct/platform/svg/svg_dc.h"
#include "molstruct/render/depiction.h"

namespace {

// Messages are part of normal operation here; keep them off the output.
const bool g_quiet = [] {
    molstruct::SetMessageSink([](const molstruct::CString&, unsigned, unsigned) { return 1; });
    return true;
}();

// The fourth line of a text, which chooses its format; empty when there is none.
std::wstring_view CountsLine(std::wstring_view text) {
    for (int i = 0; i < 3; ++i) {
        const std::size_t feed = text.find(L'\n');
        if (feed == std::wstring_view::npos) {
            return {};
        }
        text.remove_prefix(feed + 1);
    }
    return text.substr(0, text.find(L'\n'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace molstruct;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CString text(WidenFromCodePage(bytes));

    CMolecule molecule;
    molecule.ParseLines(text);
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        if (molecule.GetAtomAt(i).GetNumHydrogens() < 0) {
            __builtin_trap();
        }
    }
    // A V3000 table names bond atoms by label; what no atom has becomes 0, never a number past
    // the atoms.
    if (CountsLine(molecule.GetMolfileString().View()).find(L"V3000") != std::wstring_view::npos) {
        for (int i = 0; i < molecule.GetNumBonds(); ++i) {
            const Bond& bond = molecule.GetBondAt(i);
            if (bond.GetAtom1() < 0 || bond.GetAtom1() > molecule.GetNumAtoms() ||
                bond.GetAtom2() < 0 || bond.GetAtom2() > molecule.GetNumAtoms()) {
                __builtin_trap();
            }
        }
    }
    // The modern depiction reads the stereo and isotope marks from the text again; the SVG
    // context writes its lines as paths.
    {
        CSvgDC dc(400, 300);
        DrawDepiction(dc, molecule, CRect(0, 0, 400, 300), DepictionOptions());
        if (dc.GetDocument().empty()) {
            __builtin_trap();
        }
    }
    molecule.ParseCompressedString(text);
    // Decompressed text stops at 16 MiB; a plain text stays as long as it is.
    constexpr int kMaxDecompressed = 16 << 20;
    if (molecule.GetMolfileString().GetLength() > std::max(kMaxDecompressed, text.GetLength())) {
        __builtin_trap();
    }
    // Bytes read as armour characters reach the decompressor directly.
    CompressedString compressed{CString(L"@UYX<C51FBICF") + text};
    compressed.Decompress();

    CMolFile file;
    file.SetBuffer(text);
    const int line = size > 0 ? data[0] % 4 : 1;
    const int column = size > 1 ? data[1] - 64 : 1;
    const int length = size > 2 ? data[2] - 16 : 3;
    file.GetSubString(line, column, length);
    int value = 0;
    for (int k = 0; k <= file.GetNumChargedAtoms() && k < 20; ++k) {
        file.GetMCHGInfo(k, &value);
    }
    for (int k = 0; k <= file.GetNumRadicals() && k < 20; ++k) {
        file.GetMRADInfo(k, &value);
    }

    ReadInt(text.View());
    ReadDouble(text.View());
    ReadDouble(text.View(), text.View().substr(0, size > 0 ? data[0] % 3 : 0));
    return 0;
}
