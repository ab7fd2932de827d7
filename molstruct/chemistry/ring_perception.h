#pragma once
// The ring information of one molecule, found once and shared by the smallest rings, the
// aromaticity and the functional groups: the bond graph, the smallest set of smallest rings
// and the symmetrized set from one search, the edges of each symmetrized ring, and which edges
// and atoms lie on a ring. It keeps its storage between molecules; one object per thread.
#include <span>
#include <vector>

#include "molstruct/chemistry/bond_graph.h"
#include "molstruct/chemistry/perception_budget.h"
#include "molstruct/chemistry/ring_basis.h"
#include "molstruct/model/molecule.h"

namespace molstruct {

class RingPerception {
  public:
    using Rings = std::vector<std::vector<int>>;

    // Finds the rings of molecule into smallest (when not null) and symmetrized, which must
    // outlive the use of this object's answers for the molecule, paying from budget.
    void Perceive(CMolecule& molecule, Rings* smallest, Rings& symmetrized,
                  PerceptionBudget& budget);

    const BondGraph& Graph() const { return m_graph; }
    const Rings& SymmetrizedRings() const { return *m_symmetrized; }
    // The graph edges of symmetrized ring r, in ring order.
    std::span<const int> RingEdges(std::size_t ring) const {
        return {m_ringEdges.data() + m_ringEdgeStart[ring],
                m_ringEdges.data() + m_ringEdgeStart[ring + 1]};
    }
    // One flag per graph edge: it lies on a ring.
    const std::vector<char>& RingEdgeFlags() const { return m_ringEdge; }

  private:
    void FindRingEdges();

    BondGraph m_graph;
    RingBasis m_basis;
    const Rings* m_symmetrized = nullptr;
    std::vector<int> m_ringEdges;
    std::vector<std::size_t> m_ringEdgeStart;
    std::vector<char> m_ringEdge;
};

}  // namespace molstruct
