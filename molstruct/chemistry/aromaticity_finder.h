#pragma once
// The Hückel perception behind AromaticityPerceiver (chemistry/aromaticity.h), on rings that
// were perceived before: each symmetrized ring whose atoms all contribute pi electrons and
// whose count is 4n + 2 is aromatic, and so is every combination of up to kMaxFusedRings fused
// candidate rings whose outline is one ring with such a count. The work is paid from a
// PerceptionBudget; when it runs out, the atoms and bonds found aromatic so far are the answer.
// Keeps its storage between molecules; one object per thread.
#include <cstdint>
#include <vector>

#include "molstruct/chemistry/aromaticity.h"
#include "molstruct/chemistry/perception_budget.h"
#include "molstruct/chemistry/ring_perception.h"
#include "molstruct/model/molecule.h"

namespace molstruct {

class AromaticityFinder {
  public:
    // Fills flags with the aromaticity of molecule, whose rings are rings.
    void Find(CMolecule& molecule, const RingPerception& rings, AromaticityFlags& flags,
              PerceptionBudget& budget);

  private:
    bool Pay(std::int64_t units) { return m_budget->Spend(PerceptionStage::kAromaticity, units); }
    void MarkSingleRings();
    void MarkRing(int ring);
    void TryFusedSystems();
    bool IndexCandidatesByEdge();
    void CollectSystem(std::size_t start);
    bool SystemAromatic() const;
    bool RingsShareEdge(int a, int b) const;
    std::int64_t PairWork(std::size_t i) const;
    void Grow(std::uint64_t chosen, std::uint64_t frontier, std::uint64_t excluded, int size);
    void TryCombination(std::uint64_t chosen);
    bool OutlineIsHuckelRing(std::uint64_t chosen);
    void ClearOutline();
    void WriteFlags(CMolecule& molecule, AromaticityFlags& flags) const;

    const RingPerception* m_rings = nullptr;
    PerceptionBudget* m_budget = nullptr;
    std::vector<int> m_electrons;
    std::vector<char> m_aromaticAtom;
    std::vector<char> m_aromaticEdge;
    std::vector<int> m_candidates;  // rings whose atoms can all be aromatic
    // Fused combinations.
    std::vector<char> m_assigned;      // per candidate: in a system already
    std::vector<int> m_edgeRingStart;  // per edge: where its candidates begin in m_edgeRings
    std::vector<int> m_edgeRings;      // candidates by edge
    std::vector<int> m_edgeRingFill;
    std::vector<int> m_systemQueue;  // candidates of the current system
    std::vector<int> m_system;
    std::vector<std::uint64_t>
        m_touching;  // per ring of the system: the rings it shares an edge with
    // The outline of one combination; zero outside TryCombination.
    std::vector<int> m_edgeCount;
    std::vector<int> m_atomDegree;
    std::vector<int> m_touchedEdges;
    std::vector<int> m_outlineAtoms;
    int m_combinations = 0;
};

}  // namespace molstruct
