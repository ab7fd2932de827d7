/*
 * Lays the bonds of a molecule table out as per-atom neighbour lists and answers ring questions by
 * walking them. The lists must be built first, from bonds whose atoms exist, since atom numbers
 * index the arrays unchecked. Both searches tell edges apart by bond index, not by neighbour, so
 * two bonds between the same atoms count as a ring.
 */
#include "molstruct/io/table_graph.h"

#include <algorithm>
#include <numeric>

namespace molstruct::io {

TableGraph::TableGraph(const MoleculeTable& table) : m_first(table.atoms.size() + 1, 0) {
    // Counts go one slot up so that the running sum yields start offsets: bonds 0-1 and 1-2 give
    // 0, 1, 2, 1, then 0, 1, 3, 4, so atom 1 owns entries 1 and 2.
    for (const TableBond& bond : table.bonds) {
        ++m_first[bond.atom1 + 1];
        ++m_first[bond.atom2 + 1];
    }
    std::partial_sum(m_first.begin(), m_first.end(), m_first.begin());
    m_edges.resize(static_cast<std::size_t>(m_first.back()));
    // Write positions advance in a copy, because m_first must keep the starts.
    std::vector<int> next(m_first.begin(), m_first.end() - 1);
    for (std::size_t b = 0; b < table.bonds.size(); ++b) {
        const TableBond& bond = table.bonds[b];
        const int index = static_cast<int>(b);
        m_edges[static_cast<std::size_t>(next[bond.atom1]++)] = Edge{bond.atom2, index};
        m_edges[static_cast<std::size_t>(next[bond.atom2]++)] = Edge{bond.atom1, index};
    }
}

// Searches breadth first from atom1 without using the bond itself; reaching atom2 at depth d
// closes a ring of d + 1 atoms. With size 8, atoms at depth 5 are still expanded (ring of 7),
// those at depth 6 are not.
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

std::vector<char> CycleBonds(const TableGraph& graph, std::size_t bondCount) {
    const int atoms = graph.atomCount();
    // Only bonds that discover a new atom are decided below; the others close a cycle and keep
    // this 1.
    std::vector<char> onCycle(bondCount, 1);
    std::vector<int> discovered(static_cast<std::size_t>(atoms), -1);
    std::vector<int> low(static_cast<std::size_t>(atoms), 0);
    struct Visit {
        int atom;
        int parentBond;
        std::size_t edge;
    };
    std::vector<Visit> stack;
    int time = 0;
    for (int root = 0; root < atoms; ++root) {
        if (discovered[root] >= 0) {
            continue;
        }
        discovered[root] = low[root] = time++;
        stack.push_back({root, -1, 0});
        while (!stack.empty()) {
            Visit& visit = stack.back();
            const auto edges = graph.edges(visit.atom);
            if (visit.edge == edges.size()) {
                // Copied because pop_back ends the life of the entry that visit refers to.
                const Visit done = visit;
                stack.pop_back();
                if (!stack.empty()) {
                    const int parent = stack.back().atom;
                    low[parent] = std::min(low[parent], low[done.atom]);
                    // The bond is a bridge when nothing below it reaches the parent or earlier. A
                    // root has parentBond -1, but the stack is then empty and this is not reached.
                    onCycle[done.parentBond] = low[done.atom] <= discovered[parent] ? 1 : 0;
                }
                continue;
            }
            const TableGraph::Edge edge = edges[visit.edge++];
            if (edge.bond == visit.parentBond) {
                continue;
            }
            if (discovered[edge.neighbour] >= 0) {
                low[visit.atom] = std::min(low[visit.atom], discovered[edge.neighbour]);
                continue;
            }
            discovered[edge.neighbour] = low[edge.neighbour] = time++;
            // May reallocate the stack and invalidate visit, so its edge position was advanced
            // beforehand.
            stack.push_back({edge.neighbour, edge.bond, 0});
        }
    }
    return onCycle;
}

}  // namespace molstruct::io
