#pragma once
// A honeycomb sheet of carbons (graphene-like): rows x columns atoms in the brick-wall layout,
// every atom joined to its neighbours in its row and, where row + column is even, to the atom
// above it, so that each hexagon is a ring. Written as V3000, which has no 999-atom limit.
#include <memory>
#include <string>

#include "molstruct/model/molecule.h"

namespace molstruct::testing {

inline std::wstring HoneycombMolfile(int rows, int columns, int bondOrder = 4) {
    const auto index = [columns](int r, int c) { return r * columns + c + 1; };
    std::wstring atoms;
    std::wstring bonds;
    int bondCount = 0;
    const auto bond = [&](int a, int b) {
        bonds += L"M  V30 " + std::to_wstring(++bondCount) + L" " + std::to_wstring(bondOrder) +
                 L" " + std::to_wstring(a) + L" " + std::to_wstring(b) + L"\n";
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const double x = 1.299 * c;
            const double y = 2.25 * r + ((r + c) % 2 == 0 ? 0.375 : -0.375);
            atoms += L"M  V30 " + std::to_wstring(index(r, c)) + L" C " + std::to_wstring(x) +
                     L" " + std::to_wstring(y) + L" 0 0\n";
            if (c + 1 < columns) {
                bond(index(r, c), index(r, c + 1));
            }
            if (r + 1 < rows && (r + c) % 2 == 0) {
                bond(index(r, c), index(r + 1, c));
            }
        }
    }
    return L"honeycomb\n  molstruct\n\n  0  0  0     0  0            999 V3000\n"
           L"M  V30 BEGIN CTAB\nM  V30 COUNTS " +
           std::to_wstring(rows * columns) + L" " + std::to_wstring(bondCount) +
           L" 0 0 0\nM  V30 BEGIN ATOM\n" + atoms + L"M  V30 END ATOM\nM  V30 BEGIN BOND\n" +
           bonds + L"M  V30 END BOND\nM  V30 END CTAB\nM  END\n";
}

inline std::unique_ptr<CMolecule> Honeycomb(int rows, int columns, int bondOrder = 4) {
    auto molecule = std::make_unique<CMolecule>();
    molecule->ParseLines(CString(HoneycombMolfile(rows, columns, bondOrder)));
    return molecule;
}

}  // namespace molstruct::testing
