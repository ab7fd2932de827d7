#include "molstruct/chemistry/aromaticity.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "molstruct/chemistry/bond_graph.h"
#include "molstruct/chemistry/pi_electrons.h"
#include "molstruct/chemistry/ring_basis.h"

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

struct AromaticityPerceiver::State {
    BondGraph graph;
    RingBasis basis;
    std::vector<std::vector<int>> rings;
    std::vector<std::vector<int>> ringEdges;
    std::vector<char> ringEdge;
    std::vector<int> electrons;
    std::vector<char> aromaticAtom;
    std::vector<char> aromaticEdge;
    std::vector<int> candidates;  // rings whose atoms can all be aromatic
    AromaticityFlags flags;
    // Fused combinations.
    std::vector<int> system;
    std::vector<int> edgeCount;
    std::vector<int> atomDegree;
    int combinations = 0;

    void Perceive(CMolecule& molecule);
    void FindRingEdges();
    void MarkRing(int ring);
    void TryFusedSystems();
    void Grow(std::uint64_t chosen, std::uint64_t frontier, std::uint64_t excluded, int size,
              const std::vector<std::uint64_t>& touching);
    void TryCombination(std::uint64_t chosen);
};

void AromaticityPerceiver::State::Perceive(CMolecule& molecule) {
    graph.Assign(molecule);
    basis.Find(graph, true, rings);
    FindRingEdges();
    PiElectrons(molecule, graph, ringEdge, electrons);
    aromaticAtom.assign(At(graph.AtomCount()), 0);
    aromaticEdge.assign(At(graph.EdgeCount()), 0);
    candidates.clear();
    for (std::size_t r = 0; r < rings.size(); ++r) {
        int sum = 0;
        bool possible = true;
        for (const int atom : rings[r]) {
            possible = possible && electrons[At(atom)] >= 0;
            sum += electrons[At(atom)];
        }
        if (!possible) {
            continue;
        }
        candidates.push_back(static_cast<int>(r));
        if (IsHuckel(sum)) {
            MarkRing(static_cast<int>(r));
        }
    }
    TryFusedSystems();
    flags.atoms.assign(At(graph.AtomCount()), false);
    for (int a = 0; a < graph.AtomCount(); ++a) {
        flags.atoms[At(a)] = aromaticAtom[At(a)] != 0;
    }
    const int bondCount = std::max(molecule.GetNumBonds(), 0);
    flags.bonds.assign(At(bondCount), false);
    for (int b = 0; b < bondCount; ++b) {
        const int edge = graph.EdgeOfBond(b);
        flags.bonds[At(b)] = edge >= 0 && aromaticEdge[At(edge)] != 0;
    }
}

void AromaticityPerceiver::State::FindRingEdges() {
    ringEdge.assign(At(graph.EdgeCount()), 0);
    ringEdges.resize(rings.size());
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const std::vector<int>& ring = rings[r];
        ringEdges[r].clear();
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const int b = ring[(i + 1) % ring.size()];
            for (const BondGraph::Neighbour& next : graph.Neighbours(ring[i])) {
                if (next.atom == b) {
                    ringEdges[r].push_back(next.edge);
                    ringEdge[At(next.edge)] = 1;
                    break;
                }
            }
        }
    }
}

void AromaticityPerceiver::State::MarkRing(int ring) {
    for (const int atom : rings[At(ring)]) {
        aromaticAtom[At(atom)] = 1;
    }
    for (const int edge : ringEdges[At(ring)]) {
        aromaticEdge[At(edge)] = 1;
    }
}

// Candidate rings that share an edge form a fused system. A system whose atoms and edges are
// all aromatic already is skipped: no combination can add to it.
void AromaticityPerceiver::State::TryFusedSystems() {
    combinations = 0;
    std::vector<int> owner(At(graph.EdgeCount()), -1);
    std::vector<char> assigned(candidates.size(), 0);
    for (std::size_t start = 0; start < candidates.size(); ++start) {
        if (assigned[start] != 0) {
            continue;
        }
        // The system of the start ring, by repeated sweeps over the unassigned rings.
        system.assign(1, candidates[start]);
        assigned[start] = 1;
        std::vector<char> inSystem(At(graph.EdgeCount()), 0);
        for (const int edge : ringEdges[At(candidates[start])]) {
            inSystem[At(edge)] = 1;
        }
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t other = start + 1; other < candidates.size(); ++other) {
                const std::vector<int>& edges = ringEdges[At(candidates[other])];
                if (assigned[other] != 0 ||
                    std::none_of(edges.begin(), edges.end(),
                                 [&inSystem](int edge) { return inSystem[At(edge)] != 0; })) {
                    continue;
                }
                assigned[other] = 1;
                grew = true;
                system.push_back(candidates[other]);
                for (const int edge : edges) {
                    inSystem[At(edge)] = 1;
                }
            }
        }
        bool complete = true;
        for (const int ring : system) {
            for (const int edge : ringEdges[At(ring)]) {
                complete = complete && aromaticEdge[At(edge)] != 0;
            }
        }
        if (complete || system.size() < 2 || system.size() > kMaxSystemRings) {
            continue;
        }
        // touching[i]: the rings of the system that share an edge with ring i.
        const std::size_t n = system.size();
        std::vector<std::uint64_t> touching(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = i + 1; j < n; ++j) {
                const std::vector<int>& a = ringEdges[At(system[i])];
                const std::vector<int>& b = ringEdges[At(system[j])];
                const bool share = std::any_of(a.begin(), a.end(), [&b](int edge) {
                    return std::find(b.begin(), b.end(), edge) != b.end();
                });
                if (share) {
                    touching[i] |= std::uint64_t{1} << j;
                    touching[j] |= std::uint64_t{1} << i;
                }
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            // Rings up to i are not added to sets that start at i.
            const std::uint64_t upToFirst = (std::uint64_t{2} << i) - 1;
            Grow(std::uint64_t{1} << i, touching[i] & ~upToFirst, upToFirst, 1, touching);
        }
    }
}

// Connected sets of rings whose lowest ring is first, each made once: the frontier holds the
// rings after first that touch the set, and a ring that one branch has tried is excluded from
// the branches after it.
void AromaticityPerceiver::State::Grow(std::uint64_t chosen, std::uint64_t frontier,
                                       std::uint64_t excluded, int size,
                                       const std::vector<std::uint64_t>& touching) {
    while (frontier != 0 && size < kMaxFusedRings && combinations < kMaxCombinations) {
        const int next = std::countr_zero(frontier);
        const std::uint64_t bit = std::uint64_t{1} << next;
        frontier &= ~bit;
        excluded |= bit;
        const std::uint64_t grown = chosen | bit;
        ++combinations;
        TryCombination(grown);
        Grow(grown, (frontier | touching[At(next)]) & ~excluded & ~grown, excluded, size + 1,
             touching);
    }
}

// The combination counts when its outline (the edges in an odd number of its rings) is one
// ring; its electrons are those of the outline's atoms.
void AromaticityPerceiver::State::TryCombination(std::uint64_t chosen) {
    edgeCount.assign(At(graph.EdgeCount()), 0);
    for (std::uint64_t rest = chosen; rest != 0; rest &= rest - 1) {
        for (const int edge : ringEdges[At(system[At(std::countr_zero(rest))])]) {
            edgeCount[At(edge)] ^= 1;
        }
    }
    atomDegree.assign(At(graph.AtomCount()), 0);
    int outlineEdges = 0;
    int startAtom = -1;
    for (int e = 0; e < graph.EdgeCount(); ++e) {
        if (edgeCount[At(e)] != 0) {
            ++outlineEdges;
            ++atomDegree[At(graph.EdgeAt(e).atom1)];
            ++atomDegree[At(graph.EdgeAt(e).atom2)];
            startAtom = graph.EdgeAt(e).atom1;
        }
    }
    int sum = 0;
    for (int a = 0; a < graph.AtomCount(); ++a) {
        if (atomDegree[At(a)] != 0 && atomDegree[At(a)] != 2) {
            return;
        }
        sum += atomDegree[At(a)] == 2 ? electrons[At(a)] : 0;
    }
    // One ring, not several: walking the outline from one atom comes back after every edge.
    int walked = 0;
    int previous = -1;
    int atom = startAtom;
    do {
        int step = -1;
        for (const BondGraph::Neighbour& next : graph.Neighbours(atom)) {
            if (edgeCount[At(next.edge)] != 0 && next.atom != previous) {
                step = next.atom;
                break;
            }
        }
        previous = atom;
        atom = step;
        ++walked;
    } while (atom != startAtom && atom >= 0 && walked <= outlineEdges);
    if (walked != outlineEdges || !IsHuckel(sum)) {
        return;
    }
    for (std::uint64_t rest = chosen; rest != 0; rest &= rest - 1) {
        MarkRing(system[At(std::countr_zero(rest))]);
    }
}

AromaticityPerceiver::AromaticityPerceiver() : m_state(std::make_unique<State>()) {}

AromaticityPerceiver::~AromaticityPerceiver() = default;

const AromaticityFlags& AromaticityPerceiver::Perceive(CMolecule& molecule) {
    m_state->Perceive(molecule);
    return m_state->flags;
}

const std::vector<std::vector<int>>& AromaticityPerceiver::Rings() const {
    return m_state->rings;
}

AromaticityFlags PerceiveAromaticity(CMolecule& molecule) {
    AromaticityPerceiver perceiver;
    return perceiver.Perceive(molecule);
}

}  // namespace molstruct
