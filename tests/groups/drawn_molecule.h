#pragma once

// Molecules laid out by a drawing pass, for the tests that work with atom positions.

#include <utility>
#include <vector>

#include "molstruct/model/molecule.h"
#include "support/molfile_builder.h"
#include "support/private_access.h"

namespace molstruct::testing {

// Parses carbon atoms at the given molecule coordinates with the given 1-based bonds and fits
// them into the rectangle as a drawing pass does.
inline void ParseAndLayOut(CMolecule& molecule, const std::vector<std::pair<double, double>>& at,
                           const std::vector<std::pair<int, int>>& bonds, const CRect& rect) {
    std::vector<AtomSpec> atoms;
    for (const auto& [x, y] : at) {
        atoms.push_back({x, y, L"C"});
    }
    std::vector<BondSpec> bondSpecs;
    for (const auto& [a1, a2] : bonds) {
        bondSpecs.push_back({a1, a2, 1});
    }
    molecule.ParseLines(CString(Molfile(atoms, bondSpecs)));
    MoleculeInspector::SetBoundingRatio(molecule, rect);
}

// Three atoms at (0, 0), (1, 0) and (1, 1), bonded 1-2 and 2-3, fitted into (0, 0, 3000, -2000):
// they land at (833, -1666), (2166, -1666) and (2166, -333).
inline void ParseCorner(CMolecule& molecule) {
    ParseAndLayOut(molecule, {{0, 0}, {1, 0}, {1, 1}}, {{1, 2}, {2, 3}}, CRect(0, 0, 3000, -2000));
}

inline std::vector<int> SelectedIndices(CMolecule& molecule) {
    std::vector<int> selected;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        if (molecule.GetAtomAt(i).IsSelected()) {
            selected.push_back(i);
        }
    }
    return selected;
}

inline Array<int> IndexArray(const std::vector<int>& indices) {
    Array<int> array;
    for (const int index : indices) {
        array.Add(index);
    }
    return array;
}

}  // namespace molstruct::testing
