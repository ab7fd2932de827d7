#include "molstruct/chemistry/bond_graph.h"

#include <algorithm>
#include <tuple>

namespace molstruct {

// Each valid bond becomes (smaller atom, larger atom, bond position); sorted, the first of each
// pair is the pair's edge, so edges come in the order of their atoms.
void BondGraph::Assign(CMolecule& molecule) {
    m_atomCount = std::max(molecule.GetNumAtoms(), 0);
    const int bondCount = std::max(molecule.GetNumBonds(), 0);
    m_pairs.clear();
    m_edgeOfBond.assign(static_cast<std::size_t>(bondCount), -1);
    for (int i = 0; i < bondCount; ++i) {
        const Bond& bond = molecule.GetBondAt(i);
        const int a = bond.GetAtom1() - 1;
        const int b = bond.GetAtom2() - 1;
        if (a < 0 || b < 0 || a >= m_atomCount || b >= m_atomCount || a == b) {
            continue;
        }
        m_pairs.push_back(Edge{std::min(a, b), std::max(a, b), i});
    }
    std::sort(m_pairs.begin(), m_pairs.end(), [](const Edge& x, const Edge& y) {
        return std::tie(x.atom1, x.atom2, x.bond) < std::tie(y.atom1, y.atom2, y.bond);
    });
    m_edges.clear();
    for (const Edge& key : m_pairs) {
        if (m_edges.empty() || m_edges.back().atom1 != key.atom1 ||
            m_edges.back().atom2 != key.atom2) {
            m_edges.push_back(key);
        }
        m_edgeOfBond[static_cast<std::size_t>(key.bond)] = EdgeCount() - 1;
    }
    m_offsets.assign(static_cast<std::size_t>(m_atomCount) + 1, 0);
    for (const Edge& edge : m_edges) {
        ++m_offsets[static_cast<std::size_t>(edge.atom1) + 1];
        ++m_offsets[static_cast<std::size_t>(edge.atom2) + 1];
    }
    for (std::size_t i = 1; i < m_offsets.size(); ++i) {
        m_offsets[i] += m_offsets[i - 1];
    }
    m_neighbours.resize(m_edges.size() * 2);
    std::vector<int>& fill = m_stack;
    fill.assign(m_offsets.begin(), m_offsets.end() - 1);
    for (int e = 0; e < EdgeCount(); ++e) {
        const Edge& edge = m_edges[static_cast<std::size_t>(e)];
        m_neighbours[static_cast<std::size_t>(fill[static_cast<std::size_t>(edge.atom1)]++)] =
            Neighbour{edge.atom2, e};
        m_neighbours[static_cast<std::size_t>(fill[static_cast<std::size_t>(edge.atom2)]++)] =
            Neighbour{edge.atom1, e};
    }
}

int BondGraph::ComponentCount() const {
    m_seen.assign(static_cast<std::size_t>(m_atomCount), 0);
    int components = 0;
    for (int start = 0; start < m_atomCount; ++start) {
        if (m_seen[static_cast<std::size_t>(start)] != 0) {
            continue;
        }
        ++components;
        m_seen[static_cast<std::size_t>(start)] = 1;
        m_stack.assign(1, start);
        while (!m_stack.empty()) {
            const int atom = m_stack.back();
            m_stack.pop_back();
            for (const Neighbour& next : Neighbours(atom)) {
                if (m_seen[static_cast<std::size_t>(next.atom)] == 0) {
                    m_seen[static_cast<std::size_t>(next.atom)] = 1;
                    m_stack.push_back(next.atom);
                }
            }
        }
    }
    return components;
}

}  // namespace molstruct
