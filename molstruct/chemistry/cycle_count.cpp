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
//
// Every count runs under a work budget (work_budget.h) and gives up with -1 when it is spent: a
// unit per atom, bond end and neighbour looked at, per bond toggled and per atom hashed, sorted
// or compared.

#include "molstruct/chemistry/cycle_count.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "molstruct/chemistry/hash_index.h"
#include "molstruct/chemistry/ring_search.h"
#include "molstruct/chemistry/work_budget.h"

namespace molstruct::ring_search {
namespace {

// Visits each bond between two different atoms once, as (smaller atom, larger atom), in the
// order of the smaller atom and then of the first listing, and each atom bonded to itself once;
// stops, returning false, when pair does. listedBy is working room of one entry per atom.
template <typename Pair, typename SelfBonded>
bool ForEachDistinctBond(const Adjacency& adjacency, std::vector<int>& listedBy, const Pair& pair,
                         const SelfBonded& selfBonded) {
    listedBy.assign(static_cast<std::size_t>(adjacency.AtomCount()), -1);
    for (int atom = 0; atom < adjacency.AtomCount(); ++atom) {
        bool bondedToItself = false;
        for (const int b : adjacency.Neighbours(atom)) {
            int& listed = listedBy[static_cast<std::size_t>(b)];
            if (b == atom) {
                bondedToItself = true;
            } else if (atom < b && listed != atom) {
                listed = atom;
                if (!pair(atom, b)) {
                    return false;
                }
            }
        }
        if (bondedToItself) {
            selfBonded(atom);
        }
    }
    return true;
}

// The order-free hash of an atom set of the given size whose keys sum to keys.
std::uint64_t SetKey(std::uint64_t keys, std::size_t size) {
    return keys ^ (size * 0x9E3779B97F4A7C15ULL);
}

// The graph without bonds of an atom to itself and without repeated bonds, as numbered edges.
// Assign reuses the storage of the graph assigned before.
class SimpleGraph {
  public:
    struct Incidence {
        int neighbour;
        int edge;
    };

    SimpleGraph() = default;
    explicit SimpleGraph(const Adjacency& adjacency) { Assign(adjacency); }

    void Assign(const Adjacency& adjacency) {
        m_count = adjacency.AtomCount();
        m_selfBonded = 0;
        CollectEdges(adjacency);
        m_offsets.assign(static_cast<std::size_t>(m_count) + 1, 0);
        for (const auto& [a, b] : m_edges) {
            ++m_offsets[static_cast<std::size_t>(a) + 1];
            ++m_offsets[static_cast<std::size_t>(b) + 1];
        }
        for (std::size_t i = 1; i < m_offsets.size(); ++i) {
            m_offsets[i] += m_offsets[i - 1];
        }
        m_incidence.resize(static_cast<std::size_t>(m_offsets.back()));
        m_fill.assign(m_offsets.begin(), m_offsets.end() - 1);
        for (std::size_t e = 0; e < m_edges.size(); ++e) {
            const auto& [a, b] = m_edges[e];
            const int edge = static_cast<int>(e);
            m_incidence[static_cast<std::size_t>(m_fill[static_cast<std::size_t>(a)]++)] = {b,
                                                                                            edge};
            m_incidence[static_cast<std::size_t>(m_fill[static_cast<std::size_t>(b)]++)] = {a,
                                                                                            edge};
        }
    }

    int AtomCount() const { return m_count; }
    int EdgeCount() const { return static_cast<int>(m_edges.size()); }
    int SelfBondedAtoms() const { return m_selfBonded; }
    const std::pair<int, int>& Edge(int edge) const {
        return m_edges[static_cast<std::size_t>(edge)];
    }
    // The incidences of atom are entries First(atom) to First(atom) + Degree(atom) - 1 of one
    // array of all of them.
    int First(int atom) const { return m_offsets[static_cast<std::size_t>(atom)]; }
    int Degree(int atom) const {
        return m_offsets[static_cast<std::size_t>(atom) + 1] - First(atom);
    }
    int Neighbour(int atom, int position) const {
        return m_incidence[static_cast<std::size_t>(First(atom) + position)].neighbour;
    }
    std::span<const Incidence> At(int atom) const {
        const auto first = static_cast<std::size_t>(m_offsets[static_cast<std::size_t>(atom)]);
        const auto last = static_cast<std::size_t>(m_offsets[static_cast<std::size_t>(atom) + 1]);
        return {m_incidence.data() + first, last - first};
    }

  private:
    void CollectEdges(const Adjacency& adjacency) {
        m_edges.clear();
        ForEachDistinctBond(
            adjacency, m_listedBy,
            [this](int a, int b) {
                m_edges.emplace_back(a, b);
                return true;
            },
            [this](int) { ++m_selfBonded; });
    }

    int m_count = 0;
    int m_selfBonded = 0;
    std::vector<std::pair<int, int>> m_edges;
    std::vector<int> m_offsets;
    std::vector<Incidence> m_incidence;
    std::vector<int> m_fill;      // next free slot per atom while the incidence lists are filled
    std::vector<int> m_listedBy;  // working room of CollectEdges
};

class JohnsonCycleCounter {
  public:
    // Count spends the budget, and reports -1 when it runs out first.
    JohnsonCycleCounter(const SimpleGraph& graph, WorkBudget& budget)
        : m_graph(graph), m_count(graph.AtomCount()), m_budget(budget) {
        const auto atoms = static_cast<std::size_t>(m_count);
        m_blocked.assign(atoms, 0);
        m_blockedBySize.assign(atoms, 0);
        m_blockedBy.assign(2 * static_cast<std::size_t>(graph.EdgeCount()), 0);
        m_sets.Reset(m_count);
        m_frames.reserve(atoms);
        m_path.reserve(atoms);
    }

    // The number of distinct atom sets, or -1 when the budget was spent.
    std::int64_t Count() {
        if (!m_budget.Spend(m_count + 2 * std::int64_t{m_graph.EdgeCount()})) {
            return -1;
        }
        for (int start = 0; start < m_count; ++start) {
            if (!CircuitsThrough(start)) {
                return -1;
            }
        }
        return m_sets.Count() + m_graph.SelfBondedAtoms();
    }

  private:
    struct Frame {
        int atom;
        int next;     // position in the neighbour list
        bool closed;  // a cycle back to the start was found below this frame
    };

    int Degree(int atom) const { return m_graph.Degree(atom); }
    int Neighbour(int atom, int position) const { return m_graph.Neighbour(atom, position); }

    // Every elementary circuit whose smallest atom is start. False when the limit was reached.
    bool CircuitsThrough(int start) {
        if (!m_budget.Spend(m_count - start)) {
            return false;
        }
        for (int atom = start; atom < m_count; ++atom) {
            m_blocked[static_cast<std::size_t>(atom)] = 0;
            m_blockedBySize[static_cast<std::size_t>(atom)] = 0;
        }
        Enter(start);
        while (!m_frames.empty()) {
            if (!m_budget.Spend(1)) {
                m_frames.clear();
                m_path.clear();
                return false;
            }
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
        return !m_budget.Overrun();  // leaving the last frame may have spent what was left
    }

    void Enter(int atom) {
        m_frames.push_back({atom, 0, false});
        m_blocked[static_cast<std::size_t>(atom)] = 1;
        m_path.push_back(atom);
    }

    void Leave(const Frame& frame, int start) {
        m_budget.Spend(Degree(frame.atom));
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

    // B(w) holds neighbours of w only, so it fits in w's slice of the incidence array.
    void AddBlockedBy(int w, int atom) {
        const auto base = static_cast<std::size_t>(m_graph.First(w));
        int& size = m_blockedBySize[static_cast<std::size_t>(w)];
        m_budget.Spend(size);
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
            const auto base = static_cast<std::size_t>(m_graph.First(u));
            int& size = m_blockedBySize[static_cast<std::size_t>(u)];
            m_budget.Spend(1 + size);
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
        if (m_budget.Overrun()) {
            return false;
        }
        if (m_path.size() < 3 || m_path[1] > m_path.back()) {
            return true;
        }
        // Sorting, hashing and comparing the set.
        if (!m_budget.Spend(4 * static_cast<std::int64_t>(m_path.size()))) {
            return false;
        }
        std::uint64_t keys = 0;
        for (const int atom : m_path) {
            keys += AtomKey(atom);
        }
        m_sets.AddIfNew(SetKey(keys, m_path.size()), m_path);
        return true;
    }

    const SimpleGraph& m_graph;
    const int m_count;
    WorkBudget& m_budget;
    std::vector<char> m_blocked;
    std::vector<int> m_blockedBy;  // B lists, in the atoms' slices of the neighbour array
    std::vector<int> m_blockedBySize;
    std::vector<Frame> m_frames;
    std::vector<int> m_path;
    std::vector<int> m_pending;
    AtomSetIndex m_sets;  // the distinct atom sets of the circuits recorded
};

// Simple cycles as combinations of the fundamental cycles of a spanning forest. Each combination
// is an edge set in which every atom has an even degree; it is one simple cycle exactly when it
// has as many atoms as edges (all degrees 2) and one walk along it covers all its edges.
// Assign reuses the storage of the graph assigned before; Count runs once per Assign.
class CycleSpaceCounter {
  public:
    static constexpr int kMaxIndependentCycles = 14;

    CycleSpaceCounter() = default;
    explicit CycleSpaceCounter(const SimpleGraph& graph) { Assign(graph); }

    void Assign(const SimpleGraph& graph) {
        m_graph = &graph;
        const auto atoms = static_cast<std::size_t>(graph.AtomCount());
        m_degree.assign(atoms, 0);
        m_inSet.assign(static_cast<std::size_t>(graph.EdgeCount()), 0);
        m_sets.Reset(graph.AtomCount());
        m_setHash = 0;
        m_edgeCount = 0;
        m_atomCount = 0;
        BuildFundamentalCycles();
    }

    // False when the graph has more independent cycles than this counter takes on.
    bool Applies() const { return !m_tooMany; }

    // The number of distinct atom sets, or -1 when the budget was spent.
    std::int64_t Count(WorkBudget& budget) {
        const int cycles = CycleCount();
        if (cycles <= 1) {
            // No cycle, or one that is simple by itself.
            return cycles + m_graph->SelfBondedAtoms();
        }
        const std::uint64_t combinations = std::uint64_t{1} << cycles;
        for (std::uint64_t k = 1; k < combinations; ++k) {
            const int cycle = std::countr_zero(k);
            if (!budget.Spend(1 + CycleLength(cycle))) {
                return -1;
            }
            Toggle(cycle);
            if (m_edgeCount != m_atomCount) {
                continue;
            }
            const std::uint64_t gray = k ^ (k >> 1);
            const int anyEdge = m_treeless[static_cast<std::size_t>(std::countr_zero(gray))];
            if (!budget.Spend(4 * std::int64_t{m_edgeCount})) {
                return -1;
            }
            if (WalkCoversSet(m_graph->Edge(anyEdge).first)) {
                Record();
            }
        }
        return m_sets.Count() + m_graph->SelfBondedAtoms();
    }

  private:
    int CycleCount() const { return static_cast<int>(m_treeless.size()); }

    // A breadth-first spanning forest; every other edge closes one fundamental cycle.
    void BuildFundamentalCycles() {
        m_cycleEdges.clear();
        m_cycleStart.assign(1, 0);
        m_treeless.clear();
        m_tooMany = false;
        BuildSpanningForest();
        for (int edge = 0; edge < m_graph->EdgeCount(); ++edge) {
            if (m_treeEdge[static_cast<std::size_t>(edge)] != 0) {
                continue;
            }
            if (CycleCount() == kMaxIndependentCycles) {
                m_tooMany = true;
                return;
            }
            AddFundamentalCycle(edge);
        }
    }

    void BuildSpanningForest() {
        const auto atoms = static_cast<std::size_t>(m_graph->AtomCount());
        m_parentEdge.assign(atoms, -1);
        m_depth.assign(atoms, -1);
        m_treeEdge.assign(static_cast<std::size_t>(m_graph->EdgeCount()), 0);
        for (int root = 0; root < m_graph->AtomCount(); ++root) {
            if (m_depth[static_cast<std::size_t>(root)] >= 0) {
                continue;
            }
            m_depth[static_cast<std::size_t>(root)] = 0;
            m_queue.assign(1, root);
            for (std::size_t head = 0; head < m_queue.size(); ++head) {
                const int atom = m_queue[head];
                for (const auto& [b, edge] : m_graph->At(atom)) {
                    if (m_depth[static_cast<std::size_t>(b)] < 0) {
                        m_depth[static_cast<std::size_t>(b)] =
                            m_depth[static_cast<std::size_t>(atom)] + 1;
                        m_parentEdge[static_cast<std::size_t>(b)] = edge;
                        m_treeEdge[static_cast<std::size_t>(edge)] = 1;
                        m_queue.push_back(b);
                    }
                }
            }
        }
    }

    // The edge outside the forest and the tree paths from its ends up to where they meet.
    void AddFundamentalCycle(int edge) {
        m_cycleEdges.push_back(edge);
        int a = m_graph->Edge(edge).first;
        int b = m_graph->Edge(edge).second;
        while (a != b) {
            int& deeper =
                m_depth[static_cast<std::size_t>(a)] >= m_depth[static_cast<std::size_t>(b)] ? a
                                                                                             : b;
            const int up = m_parentEdge[static_cast<std::size_t>(deeper)];
            m_cycleEdges.push_back(up);
            const auto& [x, y] = m_graph->Edge(up);
            deeper = x == deeper ? y : x;
        }
        m_cycleStart.push_back(static_cast<int>(m_cycleEdges.size()));
        m_treeless.push_back(edge);
    }

    int CycleLength(int cycle) const {
        return m_cycleStart[static_cast<std::size_t>(cycle) + 1] -
               m_cycleStart[static_cast<std::size_t>(cycle)];
    }

    void Toggle(int cycle) {
        const auto first = static_cast<std::size_t>(m_cycleStart[static_cast<std::size_t>(cycle)]);
        const auto last =
            static_cast<std::size_t>(m_cycleStart[static_cast<std::size_t>(cycle) + 1]);
        for (std::size_t i = first; i < last; ++i) {
            const int edge = m_cycleEdges[i];
            const int delta = (m_inSet[static_cast<std::size_t>(edge)] ^= 1) != 0 ? 1 : -1;
            m_edgeCount += delta;
            const auto& [a, b] = m_graph->Edge(edge);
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
            for (const auto& [b, edge] : m_graph->At(atom)) {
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

    void Record() { m_sets.AddIfNew(SetKey(m_setHash, m_walk.size()), m_walk); }

    const SimpleGraph* m_graph = nullptr;
    std::vector<int> m_cycleEdges;  // the edges of all fundamental cycles, one after another
    std::vector<int> m_cycleStart;  // where each cycle's edges begin, and one past the last
    std::vector<int> m_treeless;    // the edge outside the forest of each cycle
    std::vector<int> m_parentEdge;  // forest: the edge to each atom's parent
    std::vector<int> m_depth;
    std::vector<char> m_treeEdge;
    std::vector<int> m_queue;
    std::vector<int> m_degree;
    std::vector<char> m_inSet;
    std::vector<int> m_walk;
    AtomSetIndex m_sets;  // the distinct atom sets of the simple cycles met
    std::uint64_t m_setHash = 0;
    bool m_tooMany = false;
    int m_edgeCount = 0;
    int m_atomCount = 0;
};

// Graphs with at most two independent cycles (bonds beyond a spanning forest), counted from
// their shape on the neighbour lists themselves. With none or one, the count is that number.
// With two, the simple cycles are those two and, when the two share a bond, the cycle around
// both. They share one when the core left after stripping chains (atoms with one bond, again and
// again) is a theta: two branch atoms joined by three paths. The three cycles of a theta have
// different atom sets, since no two of its paths are both single bonds. Bonds of an atom to
// itself and repeated bonds are set aside, as everywhere in the count.
class FewCycleCounter {
  public:
    static constexpr int kMaxIndependentCycles = 2;

    // Reads the graph; false when it has more independent cycles than this counter takes on.
    bool Measure(const Adjacency& adjacency) {
        if (adjacency.AtomCount() <= kMaskAtoms) {
            return MeasureByMasks(adjacency);
        }
        const auto atoms = static_cast<std::size_t>(adjacency.AtomCount());
        m_degree.assign(atoms, 0);
        m_parent.resize(atoms);
        for (std::size_t atom = 0; atom < atoms; ++atom) {
            m_parent[atom] = static_cast<int>(atom);
        }
        m_independent = 0;
        m_selfBonded = 0;
        return ForEachDistinctBond(
            adjacency, m_listedBy,
            [this](int a, int b) {
                ++m_degree[static_cast<std::size_t>(a)];
                ++m_degree[static_cast<std::size_t>(b)];
                return Join(a, b) || ++m_independent <= kMaxIndependentCycles;
            },
            [this](int) { ++m_selfBonded; });
    }

    // The number of distinct cycle sets of the graph that Measure accepted last.
    std::int64_t Count(const Adjacency& adjacency) {
        const int shared = m_independent == 2 && SharesBond(adjacency) ? 1 : 0;
        return m_independent + shared + m_selfBonded;
    }

  private:
    static constexpr int kMaskAtoms = 64;

    // Measure for graphs small enough to hold each atom's neighbours as one bit mask, in which a
    // repeated bond is the same bit: the independent cycles are the bonds beyond a spanning
    // forest, bonds - atoms + components.
    bool MeasureByMasks(const Adjacency& adjacency) {
        const int atoms = adjacency.AtomCount();
        m_degree.resize(static_cast<std::size_t>(atoms));
        std::uint64_t neighbours[kMaskAtoms];
        std::int64_t degrees = 0;
        m_selfBonded = 0;
        for (int atom = 0; atom < atoms; ++atom) {
            // The atom itself counts as listed, so that a bond to itself adds no degree.
            const std::uint64_t self = std::uint64_t{1} << atom;
            std::uint64_t mask = self;
            int degree = 0;
            bool selfBonded = false;
            for (const int b : adjacency.Neighbours(atom)) {
                selfBonded = selfBonded || b == atom;
                degree += static_cast<int>(((mask >> b) & 1) ^ 1);
                mask |= std::uint64_t{1} << b;
            }
            m_selfBonded += selfBonded ? 1 : 0;
            neighbours[atom] = mask & ~self;
            m_degree[static_cast<std::size_t>(atom)] = degree;
            degrees += degree;
        }
        m_independent = degrees / 2 - atoms + Components(neighbours, atoms);
        return m_independent <= kMaxIndependentCycles;
    }

    static int Components(const std::uint64_t* neighbours, int atoms) {
        std::uint64_t unreached =
            atoms == kMaskAtoms ? ~std::uint64_t{0} : (std::uint64_t{1} << atoms) - 1;
        int components = 0;
        while (unreached != 0) {
            ++components;
            // Breadth first, a whole layer at a time: the masks of one layer are read
            // independently of each other.
            std::uint64_t reached = unreached & (~unreached + 1);  // its lowest atom
            std::uint64_t layer = reached;
            while (layer != 0) {
                std::uint64_t next = 0;
                for (std::uint64_t members = layer; members != 0; members &= members - 1) {
                    next |= neighbours[std::countr_zero(members)];
                }
                layer = next & ~reached;
                reached |= layer;
            }
            unreached &= ~reached;
        }
        return components;
    }

    // Joins the trees of a and b; false when they were one tree already. The atoms come in
    // ascending order with their larger neighbours, so hanging b's tree below a's keeps the trees
    // flat: a neighbour met for the first time becomes a child of a root.
    bool Join(int a, int b) {
        const int rootA = Root(a);
        const int rootB = Root(b);
        m_parent[static_cast<std::size_t>(rootB)] = rootA;
        return rootA != rootB;
    }

    int Root(int atom) {
        while (m_parent[static_cast<std::size_t>(atom)] != atom) {
            int& parent = m_parent[static_cast<std::size_t>(atom)];
            parent = m_parent[static_cast<std::size_t>(parent)];
            atom = parent;
        }
        return atom;
    }

    bool SharesBond(const Adjacency& adjacency) {
        StripChains(adjacency);
        return IsTheta(adjacency);
    }

    // m_degree: afterwards the number of bonds of each atom within the core, 0 outside it.
    void StripChains(const Adjacency& adjacency) {
        m_ends.clear();
        for (int atom = 0; atom < adjacency.AtomCount(); ++atom) {
            if (m_degree[static_cast<std::size_t>(atom)] == 1) {
                m_ends.push_back(atom);
            }
        }
        while (!m_ends.empty()) {
            const int atom = m_ends.back();
            m_ends.pop_back();
            if (m_degree[static_cast<std::size_t>(atom)] == 0) {
                continue;  // its last partner went first
            }
            m_degree[static_cast<std::size_t>(atom)] = 0;
            const int partner = NextInCore(adjacency, atom, -1);
            if (partner >= 0 && --m_degree[static_cast<std::size_t>(partner)] == 1) {
                m_ends.push_back(partner);
            }
        }
    }

    // Two branch atoms of three core bonds each, and the three paths from one lead to the other.
    // Of the three paths from a branch atom of two joined rings, two lead back to it, so two
    // paths that do not tell a theta.
    bool IsTheta(const Adjacency& adjacency) const {
        const int branch = BranchAtom(adjacency);
        if (branch < 0) {
            return false;
        }
        int walked = -1;
        for (const int b : adjacency.Neighbours(branch)) {
            if (b == branch || b == walked || m_degree[static_cast<std::size_t>(b)] == 0) {
                continue;  // a bond to itself, a repeated bond, or a stripped chain
            }
            if (PathEnd(adjacency, branch, b) == branch) {
                return false;
            }
            if (walked >= 0) {
                return true;
            }
            walked = b;
        }
        return true;
    }

    // The first atom of three core bonds, or -1 when there is none or one has more.
    int BranchAtom(const Adjacency& adjacency) const {
        int branch = -1;
        for (int atom = 0; atom < adjacency.AtomCount(); ++atom) {
            const int degree = m_degree[static_cast<std::size_t>(atom)];
            if (degree > 3) {
                return -1;
            }
            if (degree == 3 && branch < 0) {
                branch = atom;
            }
        }
        return branch;
    }

    // Follows the core path from previous into atom to the next atom that is not on a chain of
    // two-bond atoms. The path has fewer steps than the graph has atoms.
    int PathEnd(const Adjacency& adjacency, int previous, int atom) const {
        for (int step = 0; step < adjacency.AtomCount(); ++step) {
            if (m_degree[static_cast<std::size_t>(atom)] != 2) {
                break;
            }
            const int next = NextInCore(adjacency, atom, previous);
            if (next < 0) {
                break;
            }
            previous = atom;
            atom = next;
        }
        return atom;
    }

    // A neighbour of atom in the core other than atom itself and other than excluded, or -1.
    int NextInCore(const Adjacency& adjacency, int atom, int excluded) const {
        for (const int b : adjacency.Neighbours(atom)) {
            if (b != atom && b != excluded && m_degree[static_cast<std::size_t>(b)] > 0) {
                return b;
            }
        }
        return -1;
    }

    std::vector<int> m_listedBy;  // working room of Measure
    std::vector<int> m_degree;    // per atom: its bonds to other atoms, each pair once
    std::vector<int> m_parent;    // union-find forest over the atoms
    std::vector<int> m_ends;      // chain ends still to strip
    std::int64_t m_independent = 0;
    int m_selfBonded = 0;
};

}  // namespace

struct DistinctCycleSetCounter::Counters {
    FewCycleCounter fewCycles;
    SimpleGraph graph;
    CycleSpaceCounter cycleSpace;
};

DistinctCycleSetCounter::DistinctCycleSetCounter() : m_counters(std::make_unique<Counters>()) {}
DistinctCycleSetCounter::~DistinctCycleSetCounter() = default;

std::int64_t DistinctCycleSetCounter::Count(const Adjacency& adjacency, WorkBudget& budget) {
    const std::int64_t graphSize = adjacency.AtomCount() + std::int64_t{adjacency.EntryCount()};
    if (!budget.Spend(2 * graphSize)) {
        return -1;
    }
    if (m_counters->fewCycles.Measure(adjacency)) {
        return m_counters->fewCycles.Count(adjacency);
    }
    if (!budget.Spend(3 * graphSize)) {
        return -1;
    }
    m_counters->graph.Assign(adjacency);
    m_counters->cycleSpace.Assign(m_counters->graph);
    if (m_counters->cycleSpace.Applies()) {
        return m_counters->cycleSpace.Count(budget);
    }
    return JohnsonCycleCounter(m_counters->graph, budget).Count();
}

std::int64_t CountDistinctCycleSets(const Adjacency& adjacency, std::int64_t budget) {
    WorkBudget work(budget);
    return DistinctCycleSetCounter().Count(adjacency, work);
}

std::int64_t CountDistinctCycleSetsBy(CycleCountMethod method, const Adjacency& adjacency,
                                      std::int64_t budget) {
    WorkBudget work(budget);
    if (method == CycleCountMethod::kShape) {
        FewCycleCounter fewCycles;
        return fewCycles.Measure(adjacency) ? fewCycles.Count(adjacency) : kDoesNotApply;
    }
    const SimpleGraph graph(adjacency);
    if (method == CycleCountMethod::kCombination) {
        CycleSpaceCounter cycleSpace(graph);
        return cycleSpace.Applies() ? cycleSpace.Count(work) : kDoesNotApply;
    }
    return JohnsonCycleCounter(graph, work).Count();
}

}  // namespace molstruct::ring_search
