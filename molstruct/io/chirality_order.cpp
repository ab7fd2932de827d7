/*
 * Fixes a neighbour order by atom index and carries a chirality over to another order by the
 * parity of the permutation.
 */
#include "molstruct/io/chirality_order.h"

#include <algorithm>

namespace molstruct::io {

std::vector<int> ChiralityReferenceOrder(const MoleculeTable& table, const TableGraph& graph,
                                         int atom) {
    std::vector<int> order;
    if (table.atoms[atom].hydrogens == 1) {
        order.push_back(-1);
    }
    for (const TableGraph::Edge& edge : graph.edges(atom)) {
        order.push_back(edge.neighbour);
    }
    // The result does not depend on the order in which the graph lists the edges.
    std::sort(order.begin(), order.end());
    return order;
}

Chirality ChiralityInOrder(Chirality chirality, const std::vector<int>& order) {
    int inversions = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            // Equal entries count as in order, so parity needs distinct ones: {5, 2, 3} gives 2
            // and keeps the chirality, {2, 1, 3} gives 1 and flips it.
            inversions += order[i] > order[j] ? 1 : 0;
        }
    }
    if (inversions % 2 == 0 || chirality == Chirality::kNone) {
        return chirality;
    }
    return chirality == Chirality::kClockwise ? Chirality::kAnticlockwise : Chirality::kClockwise;
}

}  // namespace molstruct::io
