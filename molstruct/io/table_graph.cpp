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

}  // namespace molstruct::io
