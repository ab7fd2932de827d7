#include "molstruct/chemistry/ring_perception.h"

namespace molstruct {

void RingPerception::Perceive(CMolecule& molecule, Rings* smallest, Rings& symmetrized,
                              PerceptionBudget& budget) {
    m_graph.Assign(molecule);
    m_basis.Find(m_graph, smallest, &symmetrized, budget);
    m_symmetrized = &symmetrized;
    FindRingEdges();
}

void RingPerception::FindRingEdges() {
    const Rings& rings = *m_symmetrized;
    m_ringEdge.assign(static_cast<std::size_t>(m_graph.EdgeCount()), 0);
    m_ringEdges.clear();
    m_ringEdgeStart.assign(1, 0);
    for (const std::vector<int>& ring : rings) {
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const int b = ring[(i + 1) % ring.size()];
            for (const BondGraph::Neighbour& next : m_graph.Neighbours(ring[i])) {
                if (next.atom == b) {
                    m_ringEdges.push_back(next.edge);
                    m_ringEdge[static_cast<std::size_t>(next.edge)] = 1;
                    break;
                }
            }
        }
        m_ringEdgeStart.push_back(m_ringEdges.size());
    }
}

}  // namespace molstruct
