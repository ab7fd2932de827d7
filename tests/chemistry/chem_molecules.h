#pragma once
// Small molecules written as element symbols, bonds and charges, for the chemistry tests.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "molstruct/model/molecule.h"
#include "support/molfile_builder.h"

namespace molstruct::testing {

struct MoleculeSketch {
    std::vector<const wchar_t*> atoms;
    std::vector<BondSpec> bonds;                 // 1-based atoms
    std::vector<std::pair<int, int>> charges{};  // 1-based atom, charge
};

// The molecule of a sketch, read from the V2000 molfile it makes (charges on an "M  CHG" line).
inline std::unique_ptr<CMolecule> Build(const MoleculeSketch& sketch) {
    std::vector<AtomSpec> atoms;
    for (std::size_t i = 0; i < sketch.atoms.size(); ++i) {
        atoms.push_back(AtomSpec{static_cast<double>(i), 0.0, sketch.atoms[i]});
    }
    std::vector<std::wstring> properties;
    if (!sketch.charges.empty()) {
        std::wstring line = L"M  CHG" + std::to_wstring(sketch.charges.size());
        for (const auto& [atom, charge] : sketch.charges) {
            wchar_t entry[16];
            std::swprintf(entry, 16, L" %3d %3d", atom, charge);
            line += entry;
        }
        properties.push_back(line);
    }
    auto molecule = std::make_unique<CMolecule>();
    molecule->ParseLines(CString(Molfile(atoms, sketch.bonds, properties)));
    return molecule;
}

// A ring of n atoms of one symbol with the given bond orders (order[i] joins atom i + 1 to the
// next), as a sketch to extend.
inline MoleculeSketch Ring(const std::vector<const wchar_t*>& atoms,
                           const std::vector<int>& orders) {
    MoleculeSketch sketch{atoms, {}};
    const int n = static_cast<int>(atoms.size());
    for (int i = 0; i < n; ++i) {
        sketch.bonds.push_back(
            BondSpec{i + 1, (i + 1) % n + 1, orders[static_cast<std::size_t>(i)]});
    }
    return sketch;
}

// The sizes of rings, smallest first.
inline std::vector<int> RingSizes(const std::vector<std::vector<int>>& rings) {
    std::vector<int> sizes;
    for (const auto& ring : rings) {
        sizes.push_back(static_cast<int>(ring.size()));
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

}  // namespace molstruct::testing
