#include "molstruct/io/table_graph.h"

#include <numeric>

namespace molstruct::io {

TableGraph::TableGraph(const MoleculeTable& table) : m_first(table.atoms.size() + 1, 0) {
    for (const TableBond& bond : table.bonds) {
        ++m_first[bond.atom1 + 1];
        ++m_first[bond.atom2 + 1];
    }
    std::partial_sum(m_first.begin(), m_first.end(), m_first.begin());
    m_edges.resize(static_cast<std::size_t>(m_first.back()));
    std::vector<int> next(m_first.begin(), m_first.end() - 1);
    for (std::size_t b = 0; b < table.bonds.size(); ++b) {
        const TableBond& bond = table.bonds[b];
        const int index = static_cast<int>(b);
        m_edges[static_cast<std::size_t>(next[bond.atom1]++)] = Edge{bond.atom2, index};
        m_edges[static_cast<std::size_t>(next[bond.atom2]++)] = Edge{bond.atom1, index};
    }
}

bool InRingSmallerThan(const TableGraph& graph, const TableBond& bond, int index, int size) {
    std::vector<int> depth(static_cast<std::size_t>(graph.atomCount()), -1);
    std::vector<int> queue{bond.atom1};
    depth[bond.atom1] = 0;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int atom = queue[head];
        if (depth[atom] + 2 >= size) {
            continue;  // a ring through a neighbour of this atom would have `size` atoms or more
        }
        for (const TableGraph::Edge& edge : graph.edges(atom)) {
            if (edge.bond == index || depth[edge.neighbour] >= 0) {
                continue;
            }
            if (edge.neighbour == bond.atom2) {
                return true;
            }
            depth[edge.neighbour] = depth[atom] + 1;
            queue.push_back(edge.neighbour);
        }
    }
    return false;
}

}  // namespace molstruct::io
