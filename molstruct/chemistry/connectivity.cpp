#include <memory>
#include <vector>

#include "molstruct/model/molecule.h"

namespace molstruct {

// A bond that names an atom outside the atom list joins nothing: such an atom is neither
// selected nor visited.
bool CMolecule::selectedAtomsAreConnected() {
    const int atomCount = GetNumAtoms();
    Hash<int, Array<int>> adjacency;
    for (int i = 0; i < m_bonds.GetCount(); ++i) {
        const Bond& bond = m_bonds.GetAt(i);
        const int a1 = bond.GetAtom1() - 1;
        const int a2 = bond.GetAtom2() - 1;
        if (a1 < 0 || a1 >= atomCount || a2 < 0 || a2 >= atomCount) {
            continue;
        }
        if (m_atoms.GetAt(a1).IsSelected()) {
            adjacency[a1].Add(a2);
        }
        if (m_atoms.GetAt(a2).IsSelected()) {
            adjacency[a2].Add(a1);
        }
    }
    if (adjacency.GetCount() <= 1) {
        return true;
    }
    const auto visited = std::make_unique<bool[]>(static_cast<std::size_t>(atomCount));
    traverseAtoms(adjacency.GetKeyAt(0), adjacency, visited.get());
    for (int k = 0; k < adjacency.GetCount(); ++k) {
        if (!visited[static_cast<std::size_t>(adjacency.GetKeyAt(k))]) {
            return false;
        }
    }
    return true;
}

// Flags every selected atom reachable from atom through selected neighbours. The starting atom
// is flagged only when the walk comes back to it.
void CMolecule::traverseAtoms(int atom, Hash<int, Array<int>>& adjacency, bool* visited) {
    std::vector<int> pending{atom};
    while (!pending.empty()) {
        const int current = pending.back();
        pending.pop_back();
        Array<int> neighbours;
        if (!adjacency.Lookup(current, neighbours)) {
            continue;
        }
        for (int i = 0; i < neighbours.GetSize(); ++i) {
            const int next = neighbours[i];
            if (m_atoms.GetAt(next).IsSelected() && !visited[next]) {
                visited[next] = true;
                pending.push_back(next);
            }
        }
    }
}

}  // namespace molstruct
