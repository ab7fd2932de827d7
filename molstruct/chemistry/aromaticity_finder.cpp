#include "molstruct/chemistry/aromaticity_finder.h"

#include <algorithm>
#include <bit>

#include "molstruct/chemistry/pi_electrons.h"

namespace molstruct {
namespace {

std::size_t At(int index) {
    return static_cast<std::size_t>(index);
}

// Combinations of fused rings are tried up to this many rings at a time, and at most this many
// combinations per molecule, as an upper bound for pathological graphs.
constexpr int kMaxFusedRings = 6;
constexpr int kMaxCombinations = 20000;
constexpr std::size_t kMaxSystemRings = 64;

bool IsHuckel(int electrons) {
    return electrons % 4 == 2;
}

}  // namespace

void AromaticityFinder::Find(CMolecule& molecule, const RingPerception& rings,
                             AromaticityFlags& flags, PerceptionBudget& budget) {
    m_rings = &rings;
    m_budget = &budget;
    const BondGraph& graph = rings.Graph();
    m_aromaticAtom.assign(At(graph.AtomCount()), 0);
    m_aromaticEdge.assign(At(graph.EdgeCount()), 0);
    // The pi electrons look at every atom's bonds; the flags are written once per atom and bond.
    if (Pay(2 * (std::int64_t{graph.AtomCount()} + graph.EdgeCount()))) {
        PiElectrons(molecule, graph, rings.RingEdgeFlags(), m_electrons);
        MarkSingleRings();
        TryFusedSystems();
    }
    WriteFlags(molecule, flags);
}

void AromaticityFinder::MarkSingleRings() {
    const RingPerception::Rings& rings = m_rings->SymmetrizedRings();
    m_candidates.clear();
    for (std::size_t r = 0; r < rings.size(); ++r) {
        if (!Pay(2 * static_cast<std::int64_t>(rings[r].size()))) {
            return;
        }
        int sum = 0;
        bool possible = true;
        for (const int atom : rings[r]) {
            possible = possible && m_electrons[At(atom)] >= 0;
            sum += m_electrons[At(atom)];
        }
        if (!possible) {
            continue;
        }
        m_candidates.push_back(static_cast<int>(r));
        if (IsHuckel(sum)) {
            MarkRing(static_cast<int>(r));
        }
    }
}

void AromaticityFinder::MarkRing(int ring) {
    for (const int atom : m_rings->SymmetrizedRings()[At(ring)]) {
        m_aromaticAtom[At(atom)] = 1;
    }
    for (const int edge : m_rings->RingEdges(At(ring))) {
        m_aromaticEdge[At(edge)] = 1;
    }
}

// Candidate rings that share an edge form a fused system. A system whose atoms and edges are
// all aromatic already is skipped: no combination can add to it.
void AromaticityFinder::TryFusedSystems() {
    m_combinations = 0;
    m_assigned.assign(m_candidates.size(), 0);
    if (!IndexCandidatesByEdge()) {
        return;
    }
    const BondGraph& graph = m_rings->Graph();
    m_edgeCount.assign(At(graph.EdgeCount()), 0);
    m_atomDegree.assign(At(graph.AtomCount()), 0);
    for (std::size_t start = 0; start < m_candidates.size() && !m_budget->Stopped(); ++start) {
        if (m_assigned[start] != 0) {
            continue;
        }
        CollectSystem(start);
        if (m_system.size() < 2 || m_system.size() > kMaxSystemRings || SystemAromatic()) {
            continue;
        }
        const std::size_t n = m_system.size();
        m_touching.assign(n, 0);
        for (std::size_t i = 0; i < n && Pay(PairWork(i)); ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                if (RingsShareEdge(m_system[i], m_system[j])) {
                    m_touching[i] |= std::uint64_t{1} << j;
                    m_touching[j] |= std::uint64_t{1} << i;
                }
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            // Rings up to i are not added to sets that start at i.
            const std::uint64_t upToFirst = (std::uint64_t{2} << i) - 1;
            Grow(std::uint64_t{1} << i, m_touching[i] & ~upToFirst, upToFirst, 1);
        }
    }
}

// What comparing the edges of ring i of the system with those of the rings after it costs.
std::int64_t AromaticityFinder::PairWork(std::size_t i) const {
    std::int64_t work = 0;
    const auto size = static_cast<std::int64_t>(m_rings->RingEdges(At(m_system[i])).size());
    for (std::size_t j = i + 1; j < m_system.size(); ++j) {
        work += size * static_cast<std::int64_t>(m_rings->RingEdges(At(m_system[j])).size());
    }
    return work + 1;
}

// For each edge, the candidates (positions in m_candidates) whose ring holds it, in order.
bool AromaticityFinder::IndexCandidatesByEdge() {
    const int edges = m_rings->Graph().EdgeCount();
    std::int64_t entries = 0;
    for (const int ring : m_candidates) {
        entries += static_cast<std::int64_t>(m_rings->RingEdges(At(ring)).size());
    }
    if (!Pay(2 * (entries + edges) + 1)) {
        return false;
    }
    m_edgeRingStart.assign(At(edges) + 1, 0);
    for (const int ring : m_candidates) {
        for (const int edge : m_rings->RingEdges(At(ring))) {
            ++m_edgeRingStart[At(edge) + 1];
        }
    }
    for (std::size_t e = 0; e < At(edges); ++e) {
        m_edgeRingStart[e + 1] += m_edgeRingStart[e];
    }
    m_edgeRings.resize(At(m_edgeRingStart.back()));
    std::vector<int>& next = m_edgeRingFill;
    next.assign(m_edgeRingStart.begin(), m_edgeRingStart.end() - 1);
    for (std::size_t c = 0; c < m_candidates.size(); ++c) {
        for (const int edge : m_rings->RingEdges(At(m_candidates[c]))) {
            m_edgeRings[At(next[At(edge)]++)] = static_cast<int>(c);
        }
    }
    return true;
}

// The system of the start candidate: the candidates reached through shared edges, in the order
// of the candidates.
void AromaticityFinder::CollectSystem(std::size_t start) {
    m_systemQueue.assign(1, static_cast<int>(start));
    m_assigned[start] = 1;
    for (std::size_t head = 0; head < m_systemQueue.size(); ++head) {
        const auto edges = m_rings->RingEdges(At(m_candidates[At(m_systemQueue[head])]));
        if (!Pay(static_cast<std::int64_t>(edges.size()) + 1)) {
            break;
        }
        for (const int edge : edges) {
            const int first = m_edgeRingStart[At(edge)];
            const int last = m_edgeRingStart[At(edge) + 1];
            if (!Pay(last - first)) {
                break;
            }
            for (int k = first; k < last; ++k) {
                const int other = m_edgeRings[At(k)];
                if (m_assigned[At(other)] == 0) {
                    m_assigned[At(other)] = 1;
                    m_systemQueue.push_back(other);
                }
            }
        }
    }
    std::sort(m_systemQueue.begin(), m_systemQueue.end());
    m_system.clear();
    for (const int position : m_systemQueue) {
        m_system.push_back(m_candidates[At(position)]);
    }
}

bool AromaticityFinder::SystemAromatic() const {
    for (const int ring : m_system) {
        for (const int edge : m_rings->RingEdges(At(ring))) {
            if (m_aromaticEdge[At(edge)] == 0) {
                return false;
            }
        }
    }
    return true;
}

bool AromaticityFinder::RingsShareEdge(int a, int b) const {
    const auto first = m_rings->RingEdges(At(a));
    const auto second = m_rings->RingEdges(At(b));
    return std::any_of(first.begin(), first.end(), [&second](int edge) {
        return std::find(second.begin(), second.end(), edge) != second.end();
    });
}

// Connected sets of rings whose lowest ring is first, each made once: the frontier holds the
// rings after first that touch the set, and a ring that one branch has tried is excluded from
// the branches after it.
void AromaticityFinder::Grow(std::uint64_t chosen, std::uint64_t frontier, std::uint64_t excluded,
                             int size) {
    while (frontier != 0 && size < kMaxFusedRings && m_combinations < kMaxCombinations &&
           !m_budget->Stopped()) {
        const int next = std::countr_zero(frontier);
        const std::uint64_t bit = std::uint64_t{1} << next;
        frontier &= ~bit;
        excluded |= bit;
        const std::uint64_t grown = chosen | bit;
        ++m_combinations;
        TryCombination(grown);
        Grow(grown, (frontier | m_touching[At(next)]) & ~excluded & ~grown, excluded, size + 1);
    }
}

// The combination counts when its outline (the edges in an odd number of its rings) is one
// ring; its electrons are those of the outline's atoms.
void AromaticityFinder::TryCombination(std::uint64_t chosen) {
    const bool aromatic = OutlineIsHuckelRing(chosen);
    ClearOutline();
    if (!aromatic) {
        return;
    }
    for (std::uint64_t rest = chosen; rest != 0; rest &= rest - 1) {
        MarkRing(m_system[At(std::countr_zero(rest))]);
    }
}

// Counts the outline of the chosen rings into m_edgeCount (2 on an outline edge) and
// m_atomDegree, touching only the entries of the chosen rings, which ClearOutline resets.
bool AromaticityFinder::OutlineIsHuckelRing(std::uint64_t chosen) {
    const BondGraph& graph = m_rings->Graph();
    m_touchedEdges.clear();
    m_outlineAtoms.clear();
    for (std::uint64_t rest = chosen; rest != 0; rest &= rest - 1) {
        for (const int edge : m_rings->RingEdges(At(m_system[At(std::countr_zero(rest))]))) {
            m_edgeCount[At(edge)] ^= 1;
            m_touchedEdges.push_back(edge);
        }
    }
    // Counting the edges and degrees, the test of each outline atom and a walk of the outline.
    if (!Pay(4 * static_cast<std::int64_t>(m_touchedEdges.size()) + 1)) {
        return false;
    }
    int outlineEdges = 0;
    int startAtom = -1;
    int doubleSum = 0;  // each outline atom's electrons twice, once per outline edge at it
    for (const int e : m_touchedEdges) {
        if (m_edgeCount[At(e)] != 1) {
            continue;  // inside the combination, or counted already
        }
        m_edgeCount[At(e)] = 2;
        ++outlineEdges;
        for (const int atom : {graph.EdgeAt(e).atom1, graph.EdgeAt(e).atom2}) {
            if (m_atomDegree[At(atom)]++ == 0) {
                m_outlineAtoms.push_back(atom);
            }
            doubleSum += m_electrons[At(atom)];
        }
        startAtom = graph.EdgeAt(e).atom1;
    }
    if (outlineEdges == 0) {
        return false;  // the rings cancel out (all faces of a closed cage): no outline, no ring
    }
    for (const int atom : m_outlineAtoms) {
        if (m_atomDegree[At(atom)] != 2) {
            return false;
        }
    }
    // One ring, not several: walking the outline from one atom comes back after every edge.
    int walked = 0;
    int previous = -1;
    int atom = startAtom;
    do {
        int step = -1;
        for (const BondGraph::Neighbour& next : graph.Neighbours(atom)) {
            if (m_edgeCount[At(next.edge)] == 2 && next.atom != previous) {
                step = next.atom;
                break;
            }
        }
        previous = atom;
        atom = step;
        ++walked;
    } while (atom != startAtom && atom >= 0 && walked <= outlineEdges);
    return walked == outlineEdges && IsHuckel(doubleSum / 2);
}

void AromaticityFinder::ClearOutline() {
    for (const int e : m_touchedEdges) {
        m_edgeCount[At(e)] = 0;
    }
    for (const int atom : m_outlineAtoms) {
        m_atomDegree[At(atom)] = 0;
    }
}

void AromaticityFinder::WriteFlags(CMolecule& molecule, AromaticityFlags& flags) const {
    const BondGraph& graph = m_rings->Graph();
    flags.atoms.assign(At(graph.AtomCount()), false);
    for (int a = 0; a < graph.AtomCount(); ++a) {
        flags.atoms[At(a)] = m_aromaticAtom[At(a)] != 0;
    }
    const int bondCount = std::max(molecule.GetNumBonds(), 0);
    flags.bonds.assign(At(bondCount), false);
    for (int b = 0; b < bondCount; ++b) {
        const int edge = graph.EdgeOfBond(b);
        flags.bonds[At(b)] = edge >= 0 && m_aromaticEdge[At(edge)] != 0;
    }
}

}  // namespace molstruct
