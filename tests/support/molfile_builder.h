#pragma once

#include <cwchar>
#include <string>
#include <vector>

namespace molstruct::testing {

struct AtomSpec {
    double x = 0.0;
    double y = 0.0;
    const wchar_t* symbol = L"C";
    int chargeCode = 0;
    int valence = 0;
};

struct BondSpec {
    int atom1;
    int atom2;
    int order = 1;
    int stereo = 0;  // 1 wedge, 4 either, 6 hash
};

// A V2000 atom line: coordinates in columns 1-30, symbol 32-34, charge code 37-39, valence 49-51.
inline std::wstring AtomLine(const AtomSpec& atom) {
    wchar_t line[128];
    std::swprintf(line, 128, L"%10.4f%10.4f%10.4f %-3ls 0%3d  0  0  0%3d  0  0  0  0  0  0", atom.x,
                  atom.y, 0.0, atom.symbol, atom.chargeCode, atom.valence);
    return line;
}

inline std::wstring BondLine(const BondSpec& bond) {
    wchar_t line[32];
    std::swprintf(line, 32, L"%3d%3d%3d%3d", bond.atom1, bond.atom2, bond.order, bond.stereo);
    return line;
}

inline std::wstring CountsLine(int atoms, int bonds) {
    wchar_t line[64];
    std::swprintf(line, 64, L"%3d%3d  0  0  0  0  0  0  0  0999 V2000", atoms, bonds);
    return line;
}

// A whole molfile: header, counts line, atom and bond blocks, the property lines, "M  END".
inline std::wstring Molfile(const std::vector<AtomSpec>& atoms, const std::vector<BondSpec>& bonds,
                            const std::vector<std::wstring>& properties = {},
                            const std::wstring& newline = L"\n") {
    std::wstring text = L"test" + newline + L"  molstruct" + newline + newline;
    text += CountsLine(static_cast<int>(atoms.size()), static_cast<int>(bonds.size())) + newline;
    for (const AtomSpec& atom : atoms) {
        text += AtomLine(atom) + newline;
    }
    for (const BondSpec& bond : bonds) {
        text += BondLine(bond) + newline;
    }
    for (const std::wstring& property : properties) {
        text += property + newline;
    }
    return text + L"M  END" + newline;
}

}  // namespace molstruct::testing
