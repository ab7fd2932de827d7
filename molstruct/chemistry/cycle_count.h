#pragma once

// Counting the distinct atom sets of the simple cycles of a molecule graph, for the early end of
// the ring search: every ring the search keeps is the atom set of a simple cycle (of three or
// more atoms, or one atom bonded to itself), so once it has kept that many it can keep no more.
//
// Bonds of an atom to itself and repeated bonds are set aside first. With few independent rings
// the simple cycles are found among the combinations of fundamental cycles (each simple cycle is
// exactly one such combination), walked in Gray-code order so that each step toggles one
// fundamental cycle. With many independent rings they are enumerated with Johnson's algorithm,
// which spends time polynomial in the graph size between two cycles. Cycles on the same atoms
// count as one set.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "molstruct/chemistry/hash_index.h"
#include "molstruct/chemistry/ring_search.h"

namespace molstruct::ring_search {

class JohnsonCycleCounter {
  public:
    // A limit on the cycles enumerated, so that a graph with astronomically many cycles gives up
    // instead of hanging; Count then reports -1.
    JohnsonCycleCounter(const Adjacency& adjacency, std::int64_t cycleLimit)
        : m_count(adjacency.AtomCount()), m_cycleLimit(cycleLimit) {
        BuildSimpleGraph(adjacency);
        const auto atoms = static_cast<std::size_t>(m_count);
        m_blocked.assign(atoms, 0);
        m_blockedBySize.assign(atoms, 0);
        m_blockedBy.assign(m_neighbours.size(), 0);
        m_frames.reserve(atoms);
        m_path.reserve(atoms);
    }

    // The number of distinct atom sets, or -1 when the limit was reached.
    std::int64_t Count() {
        for (int start = 0; start < m_count; ++start) {
            if (!CircuitsThrough(start)) {
                return -1;
            }
        }
        return m_distinctSets + m_selfBonded;
    }

  private:
    struct Frame {
        int atom;
        int next;     // position in the neighbour list
        bool closed;  // a cycle back to the start was found below this frame
    };

    // Neighbour lists without bonds to the atom itself and without repeated bonds.
    void BuildSimpleGraph(const Adjacency& adjacency) {
        m_offsets.assign(static_cast<std::size_t>(m_count) + 1, 0);
        for (int atom = 0; atom < m_count; ++atom) {
            const std::size_t first = m_neighbours.size();
            bool selfBonded = false;
            for (const int b : adjacency.Neighbours(atom)) {
                if (b == atom) {
                    selfBonded = true;
                } else {
                    m_neighbours.push_back(b);
                }
            }
            const auto begin = m_neighbours.begin() + static_cast<std::ptrdiff_t>(first);
            std::sort(begin, m_neighbours.end());
            m_neighbours.erase(std::unique(begin, m_neighbours.end()), m_neighbours.end());
            m_offsets[static_cast<std::size_t>(atom) + 1] = static_cast<int>(m_neighbours.size());
            m_selfBonded += selfBonded ? 1 : 0;
        }
    }

    int Degree(int atom) const {
        return m_offsets[static_cast<std::size_t>(atom) + 1] -
               m_offsets[static_cast<std::size_t>(atom)];
    }
    int Neighbour(int atom, int position) const {
        return m_neighbours[static_cast<std::size_t>(m_offsets[static_cast<std::size_t>(atom)] +
                                                     position)];
    }

    // Every elementary circuit whose smallest atom is start. False when the limit was reached.
    bool CircuitsThrough(int start) {
        for (int atom = start; atom < m_count; ++atom) {
            m_blocked[static_cast<std::size_t>(atom)] = 0;
            m_blockedBySize[static_cast<std::size_t>(atom)] = 0;
        }
        Enter(start);
        while (!m_frames.empty()) {
            Frame& frame = m_frames.back();
            if (frame.next < Degree(frame.atom)) {
                const int w = Neighbour(frame.atom, frame.next++);
                if (w == start) {
                    frame.closed = true;
                    if (!Record()) {
                        m_frames.clear();
                        m_path.clear();
                        return false;
                    }
                } else if (w > start && m_blocked[static_cast<std::size_t>(w)] == 0) {
                    Enter(w);
                }
                continue;
            }
            const Frame done = frame;
            Leave(done, start);
            m_frames.pop_back();
            if (!m_frames.empty() && done.closed) {
                m_frames.back().closed = true;
            }
        }
        return true;
    }

    void Enter(int atom) {
        m_frames.push_back({atom, 0, false});
        m_blocked[static_cast<std::size_t>(atom)] = 1;
        m_path.push_back(atom);
    }

    void Leave(const Frame& frame, int start) {
        if (frame.closed) {
            Unblock(frame.atom);
        } else {
            for (int i = 0; i < Degree(frame.atom); ++i) {
                const int w = Neighbour(frame.atom, i);
                if (w >= start) {
                    AddBlockedBy(w, frame.atom);
                }
            }
        }
        m_path.pop_back();
    }

    // B(w) holds neighbours of w only, so it fits in w's slice of the neighbour array.
    void AddBlockedBy(int w, int atom) {
        const auto base = static_cast<std::size_t>(m_offsets[static_cast<std::size_t>(w)]);
        int& size = m_blockedBySize[static_cast<std::size_t>(w)];
        for (int i = 0; i < size; ++i) {
            if (m_blockedBy[base + static_cast<std::size_t>(i)] == atom) {
                return;
            }
        }
        m_blockedBy[base + static_cast<std::size_t>(size++)] = atom;
    }

    void Unblock(int atom) {
        m_pending.clear();
        m_pending.push_back(atom);
        while (!m_pending.empty()) {
            const int u = m_pending.back();
            m_pending.pop_back();
            m_blocked[static_cast<std::size_t>(u)] = 0;
            const auto base = static_cast<std::size_t>(m_offsets[static_cast<std::size_t>(u)]);
            int& size = m_blockedBySize[static_cast<std::size_t>(u)];
            for (int i = 0; i < size; ++i) {
                const int w = m_blockedBy[base + static_cast<std::size_t>(i)];
                if (m_blocked[static_cast<std::size_t>(w)] != 0) {
                    m_pending.push_back(w);
                }
            }
            size = 0;
        }
    }

    // The path from the start is a circuit. Two-atom circuits are one bond walked back and forth;
    // of the two directions of a longer one only the one with the smaller second atom counts.
    bool Record() {
        ++m_cycles;
        if (m_cycleLimit >= 0 && m_cycles > m_cycleLimit) {
            return false;
        }
        if (m_path.size() < 3 || m_path[1] > m_path.back()) {
            return true;
        }
        m_scratch.assign(m_path.begin(), m_path.end());
        std::sort(m_scratch.begin(), m_scratch.end());
        std::uint64_t hash = m_scratch.size() * 0x9E3779B97F4A7C15ULL;
        for (const int atom : m_scratch) {
            hash += AtomKey(atom);
        }
        const bool known = m_sets.Contains(hash, [this](int offset) { return SameSet(offset); });
        if (!known) {
            m_sets.Insert(hash, static_cast<int>(m_setPool.size()));
            m_setPool.push_back(static_cast<int>(m_scratch.size()));
            m_setPool.insert(m_setPool.end(), m_scratch.begin(), m_scratch.end());
            ++m_distinctSets;
        }
        return true;
    }

    // Does the set stored at offset of the pool (its size, then its sorted atoms) equal m_scratch?
    bool SameSet(int offset) const {
        const auto at = static_cast<std::size_t>(offset);
        if (m_setPool[at] != static_cast<int>(m_scratch.size())) {
            return false;
        }
        return std::equal(m_scratch.begin(), m_scratch.end(),
                          m_setPool.begin() + static_cast<std::ptrdiff_t>(at + 1));
    }

    const int m_count;
    const std::int64_t m_cycleLimit;
    std::vector<int> m_offsets;
    std::vector<int> m_neighbours;
    std::vector<char> m_blocked;
    std::vector<int> m_blockedBy;  // B lists, in the atoms' slices of the neighbour array
    std::vector<int> m_blockedBySize;
    std::vector<Frame> m_frames;
    std::vector<int> m_path;
    std::vector<int> m_pending;
    std::vector<int> m_scratch;
    std::vector<int> m_setPool;
    HashIndex m_sets;
    std::int64_t m_cycles = 0;
    std::int64_t m_distinctSets = 0;
    int m_selfBonded = 0;
};

// The graph without bonds of an atom to itself and without repeated bonds, as numbered edges.
class SimpleGraph {
  public:
    explicit SimpleGraph(const Adjacency& adjacency) : m_count(adjacency.AtomCount()) {
        for (int atom = 0; atom < m_count; ++atom) {
            bool selfBonded = false;
            for (const int b : adjacency.Neighbours(atom)) {
                if (b == atom) {
                    selfBonded = true;
                } else if (atom < b) {
                    m_edges.push_back({atom, b});
                }
            }
            m_selfBonded += selfBonded ? 1 : 0;
        }
        std::sort(m_edges.begin(), m_edges.end());
        m_edges.erase(std::unique(m_edges.begin(), m_edges.end()), m_edges.end());
        m_offsets.assign(static_cast<std::size_t>(m_count) + 1, 0);
        for (const auto& [a, b] : m_edges) {
            ++m_offsets[static_cast<std::size_t>(a) + 1];
            ++m_offsets[static_cast<std::size_t>(b) + 1];
        }
        for (std::size_t i = 1; i < m_offsets.size(); ++i) {
            m_offsets[i] += m_offsets[i - 1];
        }
        m_incidence.resize(static_cast<std::size_t>(m_offsets.back()));
        std::vector<int> fill(m_offsets.begin(), m_offsets.end() - 1);
        for (std::size_t e = 0; e < m_edges.size(); ++e) {
            const auto& [a, b] = m_edges[e];
            m_incidence[static_cast<std::size_t>(fill[static_cast<std::size_t>(a)]++)] = {
                b, static_cast<int>(e)};
            m_incidence[static_cast<std::size_t>(fill[static_cast<std::size_t>(b)]++)] = {
                a, static_cast<int>(e)};
        }
    }

    struct Incidence {
        int neighbour;
        int edge;
    };

    int AtomCount() const { return m_count; }
    int EdgeCount() const { return static_cast<int>(m_edges.size()); }
    int SelfBondedAtoms() const { return m_selfBonded; }
    const std::pair<int, int>& Edge(int edge) const {
        return m_edges[static_cast<std::size_t>(edge)];
    }
    std::span<const Incidence> At(int atom) const {
        const auto first = static_cast<std::size_t>(m_offsets[static_cast<std::size_t>(atom)]);
        const auto last = static_cast<std::size_t>(m_offsets[static_cast<std::size_t>(atom) + 1]);
        return {m_incidence.data() + first, last - first};
    }

  private:
    int m_count;
    int m_selfBonded = 0;
    std::vector<std::pair<int, int>> m_edges;
    std::vector<int> m_offsets;
    std::vector<Incidence> m_incidence;
};

// Simple cycles as combinations of the fundamental cycles of a spanning forest. Each combination
// is an edge set in which every atom has an even degree; it is one simple cycle exactly when it
// has as many atoms as edges (all degrees 2) and one walk along it covers all its edges.
class CycleSpaceCounter {
  public:
    static constexpr int kMaxIndependentCycles = 14;

    explicit CycleSpaceCounter(const SimpleGraph& graph) : m_graph(graph) {
        const auto atoms = static_cast<std::size_t>(graph.AtomCount());
        m_degree.assign(atoms, 0);
        m_stamp.assign(atoms, 0);
        m_inSet.assign(static_cast<std::size_t>(graph.EdgeCount()), 0);
        BuildFundamentalCycles();
    }

    // False when the graph has more independent cycles than this counter takes on.
    bool Applies() const { return !m_tooMany; }

    std::int64_t Count() {
        const std::uint64_t combinations = std::uint64_t{1} << m_cycles.size();
        for (std::uint64_t k = 1; k < combinations; ++k) {
            Toggle(m_cycles[static_cast<std::size_t>(std::countr_zero(k))]);
            if (m_edgeCount != m_atomCount) {
                continue;
            }
            const std::uint64_t gray = k ^ (k >> 1);
            const int anyEdge = m_treeless[static_cast<std::size_t>(std::countr_zero(gray))];
            if (WalkCoversSet(m_graph.Edge(anyEdge).first)) {
                Record();
            }
        }
        return m_distinctSets + m_graph.SelfBondedAtoms();
    }

  private:
    // A breadth-first spanning forest; every other edge closes one fundamental cycle.
    void BuildFundamentalCycles() {
        const int atoms = m_graph.AtomCount();
        std::vector<int> parentEdge(static_cast<std::size_t>(atoms), -1);
        std::vector<int> depth(static_cast<std::size_t>(atoms), -1);
        std::vector<char> treeEdge(static_cast<std::size_t>(m_graph.EdgeCount()), 0);
        std::vector<int> queue;
        queue.reserve(static_cast<std::size_t>(atoms));
        for (int root = 0; root < atoms; ++root) {
            if (depth[static_cast<std::size_t>(root)] >= 0) {
                continue;
            }
            depth[static_cast<std::size_t>(root)] = 0;
            queue.assign(1, root);
            for (std::size_t head = 0; head < queue.size(); ++head) {
                const int atom = queue[head];
                for (const auto& [b, edge] : m_graph.At(atom)) {
                    if (depth[static_cast<std::size_t>(b)] < 0) {
                        depth[static_cast<std::size_t>(b)] =
                            depth[static_cast<std::size_t>(atom)] + 1;
                        parentEdge[static_cast<std::size_t>(b)] = edge;
                        treeEdge[static_cast<std::size_t>(edge)] = 1;
                        queue.push_back(b);
                    }
                }
            }
        }
        for (int edge = 0; edge < m_graph.EdgeCount(); ++edge) {
            if (treeEdge[static_cast<std::size_t>(edge)] != 0) {
                continue;
            }
            if (static_cast<int>(m_cycles.size()) == kMaxIndependentCycles) {
                m_tooMany = true;
                return;
            }
            std::vector<int> cycle{edge};
            int a = m_graph.Edge(edge).first;
            int b = m_graph.Edge(edge).second;
            while (a != b) {
                int& deeper =
                    depth[static_cast<std::size_t>(a)] >= depth[static_cast<std::size_t>(b)] ? a
                                                                                             : b;
                const int up = parentEdge[static_cast<std::size_t>(deeper)];
                cycle.push_back(up);
                const auto& [x, y] = m_graph.Edge(up);
                deeper = x == deeper ? y : x;
            }
            m_cycles.push_back(std::move(cycle));
            m_treeless.push_back(edge);
        }
    }

    void Toggle(const std::vector<int>& cycle) {
        for (const int edge : cycle) {
            const int delta = (m_inSet[static_cast<std::size_t>(edge)] ^= 1) != 0 ? 1 : -1;
            m_edgeCount += delta;
            const auto& [a, b] = m_graph.Edge(edge);
            ChangeDegree(a, delta);
            ChangeDegree(b, delta);
        }
    }

    void ChangeDegree(int atom, int delta) {
        int& degree = m_degree[static_cast<std::size_t>(atom)];
        const bool was = degree > 0;
        degree += delta;
        const bool is = degree > 0;
        if (was != is) {
            m_atomCount += is ? 1 : -1;
            m_setHash += is ? AtomKey(atom) : 0 - AtomKey(atom);
        }
    }

    // Walks the set from start, collecting its atoms; true when the walk uses every edge.
    bool WalkCoversSet(int start) {
        m_walk.clear();
        int atom = start;
        int cameBy = -1;
        do {
            m_walk.push_back(atom);
            int next = -1;
            for (const auto& [b, edge] : m_graph.At(atom)) {
                if (edge != cameBy && m_inSet[static_cast<std::size_t>(edge)] != 0) {
                    next = b;
                    cameBy = edge;
                    break;
                }
            }
            atom = next;
        } while (atom != start && atom >= 0 && static_cast<int>(m_walk.size()) <= m_edgeCount);
        return atom == start && static_cast<int>(m_walk.size()) == m_edgeCount;
    }

    void Record() {
        const std::uint64_t hash = m_setHash ^ (m_walk.size() * 0x9E3779B97F4A7C15ULL);
        bool stamped = false;
        const bool known = m_sets.Contains(hash, [&](int offset) {
            if (!stamped) {
                ++m_epoch;
                for (const int atom : m_walk) {
                    m_stamp[static_cast<std::size_t>(atom)] = m_epoch;
                }
                stamped = true;
            }
            return HoldsStampedAtoms(offset);
        });
        if (known) {
            return;
        }
        m_sets.Insert(hash, static_cast<int>(m_setPool.size()));
        m_setPool.push_back(static_cast<int>(m_walk.size()));
        m_setPool.insert(m_setPool.end(), m_walk.begin(), m_walk.end());
        ++m_distinctSets;
    }

    // The pool holds each set as its size followed by its atoms.
    bool HoldsStampedAtoms(int offset) const {
        const auto at = static_cast<std::size_t>(offset);
        const auto size = static_cast<std::size_t>(m_setPool[at]);
        if (size != m_walk.size()) {
            return false;
        }
        for (std::size_t i = 0; i < size; ++i) {
            if (m_stamp[static_cast<std::size_t>(m_setPool[at + 1 + i])] != m_epoch) {
                return false;
            }
        }
        return true;
    }

    const SimpleGraph& m_graph;
    std::vector<std::vector<int>> m_cycles;  // edges of each fundamental cycle
    std::vector<int> m_treeless;             // the edge outside the forest of each cycle
    std::vector<int> m_degree;
    std::vector<char> m_inSet;
    std::vector<int> m_walk;
    std::vector<std::uint64_t> m_stamp;
    std::vector<int> m_setPool;
    HashIndex m_sets;
    std::uint64_t m_epoch = 0;
    std::uint64_t m_setHash = 0;
    bool m_tooMany = false;
    int m_edgeCount = 0;
    int m_atomCount = 0;
    std::int64_t m_distinctSets = 0;
};

// The number of distinct atom sets of simple cycles, or -1 when more than cycleLimit cycles
// would have to be enumerated.
inline std::int64_t CountDistinctCycleSets(const Adjacency& adjacency, std::int64_t cycleLimit) {
    const SimpleGraph graph(adjacency);
    CycleSpaceCounter cycleSpace(graph);
    if (cycleSpace.Applies()) {
        return cycleSpace.Count();
    }
    return JohnsonCycleCounter(adjacency, cycleLimit).Count();
}

}  // namespace molstruct::ring_search
