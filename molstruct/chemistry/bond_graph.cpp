#include "molstruct/chemistry/bond_graph.h"

#include <algorithm>

namespace molstruct {
namespace {

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

}  // namespace

// Each valid bond becomes (smaller atom, larger atom, bond position), put in that order by a
// counting sort on the smaller atom and an insertion sort of each (short) bucket on the larger;
// the first of each pair is the pair's edge, so edges come in the order of their atoms and each
// atom's neighbours in ascending order.
void BondGraph::Assign(CMolecule& molecule) {
    m_atomCount = std::max(molecule.GetNumAtoms(), 0);
    const int bondCount = std::max(molecule.GetNumBonds(), 0);
    m_edgeOfBond.assign(At(bondCount), -1);
    m_bucket.assign(At(m_atomCount) + 1, 0);
    m_pairs.clear();
    for (int i = 0; i < bondCount; ++i) {
        const Bond& bond = molecule.GetBondAt(i);
        const int a = bond.GetAtom1() - 1;
        const int b = bond.GetAtom2() - 1;
        if (a < 0 || b < 0 || a >= m_atomCount || b >= m_atomCount || a == b) {
            continue;
        }
        m_pairs.push_back(Edge{std::min(a, b), std::max(a, b), i});
        ++m_bucket[At(std::min(a, b)) + 1];
    }
    SortPairs();
    m_edges.clear();
    for (const Edge& key : m_sorted) {
        if (m_edges.empty() || m_edges.back().atom1 != key.atom1 ||
            m_edges.back().atom2 != key.atom2) {
            m_edges.push_back(key);
        }
        m_edgeOfBond[At(key.bond)] = EdgeCount() - 1;
    }
    BuildNeighbours();
    CountComponents();
}

void BondGraph::SortPairs() {
    for (std::size_t i = 1; i < m_bucket.size(); ++i) {
        m_bucket[i] += m_bucket[i - 1];
    }
    m_sorted.resize(m_pairs.size());
    for (const Edge& pair : m_pairs) {
        m_sorted[At(m_bucket[At(pair.atom1)]++)] = pair;
    }
    // Now m_bucket[a] is the end of atom a's bucket; the bond positions ascend in each.
    std::size_t begin = 0;
    for (int a = 0; a < m_atomCount; ++a) {
        const auto end = At(m_bucket[At(a)]);
        for (std::size_t i = begin + 1; i < end; ++i) {
            const Edge pair = m_sorted[i];
            std::size_t j = i;
            for (; j > begin && m_sorted[j - 1].atom2 > pair.atom2; --j) {
                m_sorted[j] = m_sorted[j - 1];
            }
            m_sorted[j] = pair;
        }
        begin = end;
    }
}

void BondGraph::BuildNeighbours() {
    m_offsets.assign(At(m_atomCount) + 1, 0);
    for (const Edge& edge : m_edges) {
        ++m_offsets[At(edge.atom1) + 1];
        ++m_offsets[At(edge.atom2) + 1];
    }
    for (std::size_t i = 1; i < m_offsets.size(); ++i) {
        m_offsets[i] += m_offsets[i - 1];
    }
    m_neighbours.resize(m_edges.size() * 2);
    m_bucket.assign(m_offsets.begin(), m_offsets.end() - 1);
    for (int e = 0; e < EdgeCount(); ++e) {
        const Edge& edge = m_edges[At(e)];
        m_neighbours[At(m_bucket[At(edge.atom1)]++)] = Neighbour{edge.atom2, e};
        m_neighbours[At(m_bucket[At(edge.atom2)]++)] = Neighbour{edge.atom1, e};
    }
}

// Union-find over the edges, with path halving: every edge that joins two sets makes one
// component fewer.
void BondGraph::CountComponents() {
    m_root.resize(At(m_atomCount));
    for (int a = 0; a < m_atomCount; ++a) {
        m_root[At(a)] = a;
    }
    const auto find = [this](int atom) {
        while (m_root[At(atom)] != atom) {
            m_root[At(atom)] = m_root[At(m_root[At(atom)])];
            atom = m_root[At(atom)];
        }
        return atom;
    };
    m_components = m_atomCount;
    for (const Edge& edge : m_edges) {
        const int a = find(edge.atom1);
        const int b = find(edge.atom2);
        if (a != b) {
            m_root[At(std::max(a, b))] = std::min(a, b);
            --m_components;
        }
    }
}

}  // namespace molstruct
