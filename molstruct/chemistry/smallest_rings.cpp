#include "molstruct/chemistry/smallest_rings.h"

#include "molstruct/chemistry/bond_graph.h"
#include "molstruct/chemistry/ring_basis.h"

namespace molstruct {

struct SmallestRingFinder::State {
    BondGraph graph;
    RingBasis basis;
    std::vector<std::vector<int>> rings;
};

SmallestRingFinder::SmallestRingFinder() : m_state(std::make_unique<State>()) {}

SmallestRingFinder::~SmallestRingFinder() = default;

const std::vector<std::vector<int>>& SmallestRingFinder::Find(CMolecule& molecule,
                                                              bool symmetrized) {
    m_state->graph.Assign(molecule);
    PerceptionBudget budget;
    m_state->basis.Find(m_state->graph, symmetrized, m_state->rings, budget);
    return m_state->rings;
}

std::vector<std::vector<int>> GetSmallestRings(CMolecule& molecule, bool symmetrized) {
    SmallestRingFinder finder;
    return finder.Find(molecule, symmetrized);
}

}  // namespace molstruct
