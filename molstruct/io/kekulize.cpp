/*
 * Chooses which aromatic bonds become double, so that each atom that needs a double bond gets
 * exactly one. The aromatic atoms with valence left for one are picked first, then the aromatic
 * bonds between them form a graph, and a maximum matching on it pairs the atoms up. If the
 * matching covers them all, its bonds are set to type 2; otherwise the table stays as it was and
 * the aromatic systems around the unpaired atoms are returned. Vertex numbers in the graph are
 * atom indices throughout, so results need no translation.
 */
#include "molstruct/io/kekulize.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "molstruct/io/smiles_valence.h"
#include "molstruct/model/element_symbols.h"

namespace molstruct::io {

namespace {

// The graph of the atoms that need a double bond and the aromatic bonds between them, as
// adjacency lists in one array; neighbours[first[v] .. first[v + 1]) are v's, with the bond of
// each in bondOf.
struct PiGraph {
    // Has one entry more than there are atoms; an atom outside the graph has an empty range.
    std::vector<int> first;
    std::vector<int> neighbours;
    std::vector<int> bondOf;

    int size() const { return static_cast<int>(first.size()) - 1; }
    int degree(int v) const { return first[v + 1] - first[v]; }
};

// An aromatic bond counts as one here, because whether it becomes double is what is still to be
// decided; other bonds count by their type. A negative hydrogen count adds nothing. An atom with
// two aromatic bonds and one hydrogen has spent 3.
std::vector<bool> AtomsTakingDoubleBond(const MoleculeTable& table) {
    std::vector<int> used(table.atoms.size(), 0);
    for (const TableBond& bond : table.bonds) {
        const int order = bond.aromatic ? 1 : bond.type;
        used[bond.atom1] += order;
        used[bond.atom2] += order;
    }
    std::vector<bool> takes(table.atoms.size(), false);
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        const TableAtom& atom = table.atoms[i];
        if (atom.aromatic) {
            const int spent = used[i] + std::max(atom.hydrogens, 0);
            takes[i] = TakesDoubleBond(AtomicNumber(atom.symbol), atom.charge, spent);
        }
    }
    return takes;
}

PiGraph BuildPiGraph(const MoleculeTable& table, const std::vector<bool>& takes) {
    PiGraph graph;
    graph.first.assign(table.atoms.size() + 1, 0);
    const auto inGraph = [&](const TableBond& bond) {
        return bond.aromatic && takes[bond.atom1] && takes[bond.atom2];
    };
    for (const TableBond& bond : table.bonds) {
        if (inGraph(bond)) {
            // Counts go one slot up so that the running sum turns them into range starts: degrees
            // 1, 2, 1 give 0, 1, 3, 4.
            ++graph.first[bond.atom1 + 1];
            ++graph.first[bond.atom2 + 1];
        }
    }
    std::partial_sum(graph.first.begin(), graph.first.end(), graph.first.begin());
    graph.neighbours.resize(graph.first.back());
    graph.bondOf.resize(graph.first.back());
    // A write position for each atom, kept apart because first must go on holding the range
    // starts.
    std::vector<int> next(graph.first.begin(), graph.first.end() - 1);
    for (std::size_t b = 0; b < table.bonds.size(); ++b) {
        const TableBond& bond = table.bonds[b];
        if (inGraph(bond)) {
            for (const auto& [from, to] :
                 {std::pair{bond.atom1, bond.atom2}, std::pair{bond.atom2, bond.atom1}}) {
                graph.neighbours[next[from]] = to;
                graph.bondOf[next[from]++] = static_cast<int>(b);
            }
        }
    }
    return graph;
}

// Maximum matching in a general graph by Edmonds' blossom algorithm: from each unmatched
// vertex a breadth-first search for an augmenting path, shrinking odd cycles on the way.
class BlossomMatcher {
  public:
    explicit BlossomMatcher(const PiGraph& graph)
        : m_graph(graph),
          m_match(graph.size(), -1),
          m_parent(graph.size()),
          m_base(graph.size()),
          m_inQueue(graph.size()),
          m_inBlossom(graph.size()) {}

    // Greedy start (fewest candidates first), then augmenting paths for the rest.
    const std::vector<int>& Match(const std::vector<bool>& takes) {
        std::vector<int> order;
        for (int v = 0; v < m_graph.size(); ++v) {
            if (takes[v]) {
                order.push_back(v);
            }
        }
        // In a chain 0-1-2-3 the ends go first and pair as 0-1 and 3-2, whereas starting with 1-2
        // would strand both ends. The stable sort keeps ties in atom order, so equal input gives
        // equal bonds.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return m_graph.degree(a) < m_graph.degree(b); });
        for (const int v : order) {
            for (int e = m_graph.first[v]; e < m_graph.first[v + 1] && m_match[v] < 0; ++e) {
                const int u = m_graph.neighbours[e];
                if (m_match[u] < 0) {
                    m_match[v] = u;
                    m_match[u] = v;
                }
            }
        }
        for (const int v : order) {
            if (m_match[v] < 0) {
                Augment(FindPath(v));
            }
        }
        return m_match;
    }

  private:
    // Climbs from a to the root, two edges at a time, marking the bases passed; the root is the
    // one unmatched vertex of the tree, which ends the climb. The climb from b then stops at the
    // first marked base, at the latest the root.
    int CommonBase(int a, int b) {
        std::vector<bool> seen(m_match.size(), false);
        while (true) {
            a = m_base[a];
            seen[a] = true;
            if (m_match[a] < 0) {
                break;
            }
            a = m_parent[m_match[a]];
        }
        while (true) {
            b = m_base[b];
            if (seen[b]) {
                return b;
            }
            b = m_parent[m_match[b]];
        }
    }

    // Besides marking the blossoms on the way down to base, points parents back across the closing
    // edge, so that Augment can later go round the odd cycle in either direction.
    void MarkPath(int v, int base, int child) {
        while (m_base[v] != base) {
            m_inBlossom[m_base[v]] = true;
            m_inBlossom[m_base[m_match[v]]] = true;
            m_parent[v] = child;
            child = m_match[v];
            v = m_parent[m_match[v]];
        }
    }

    void ShrinkBlossom(int v, int u, std::vector<int>& queue) {
        const int base = CommonBase(v, u);
        std::fill(m_inBlossom.begin(), m_inBlossom.end(), false);
        MarkPath(v, base, u);
        MarkPath(u, base, v);
        // Runs after both MarkPath calls, which still need the old bases. Vertices that could not
        // be searched from before can be now, so they join the queue.
        for (std::size_t i = 0; i < m_base.size(); ++i) {
            if (m_inBlossom[m_base[i]]) {
                m_base[i] = base;
                if (!m_inQueue[i]) {
                    m_inQueue[i] = true;
                    queue.push_back(static_cast<int>(i));
                }
            }
        }
    }

    // The free end of an augmenting path from root, or -1.
    int FindPath(int root) {
        std::fill(m_parent.begin(), m_parent.end(), -1);
        std::fill(m_inQueue.begin(), m_inQueue.end(), false);
        std::iota(m_base.begin(), m_base.end(), 0);
        std::vector<int> queue{root};
        m_inQueue[root] = true;
        for (std::size_t head = 0; head < queue.size(); ++head) {
            const int v = queue[head];
            for (int e = m_graph.first[v]; e < m_graph.first[v + 1]; ++e) {
                const int u = m_graph.neighbours[e];
                // Edges inside one blossom and the matched edge lead nowhere new.
                if (m_base[v] == m_base[u] || m_match[v] == u) {
                    continue;
                }
                // Here u is already at an even distance from the root, as v is, so the edge closes
                // an odd cycle.
                if (u == root || (m_match[u] >= 0 && m_parent[m_match[u]] >= 0)) {
                    ShrinkBlossom(v, u, queue);
                } else if (m_parent[u] < 0) {
                    m_parent[u] = v;
                    if (m_match[u] < 0) {
                        return u;
                    }
                    m_inQueue[m_match[u]] = true;
                    queue.push_back(m_match[u]);
                }
            }
        }
        return -1;
    }

    // Swaps matched and unmatched edges back to the root; -1 does nothing. With 1-2 matched and
    // the path 0-1-2-3, end 3 pairs with 2, then 1 with 0, and the root's old partner of -1 ends
    // the loop.
    void Augment(int end) {
        while (end >= 0) {
            const int previous = m_parent[end];
            const int next = m_match[previous];
            m_match[end] = previous;
            m_match[previous] = end;
            end = next;
        }
    }

    // Held by reference, so the graph must outlive the matcher.
    const PiGraph& m_graph;
    // Symmetric: partners name each other, and -1 means unmatched.
    std::vector<int> m_match;
    std::vector<int> m_parent;
    // The base of the blossom that holds each vertex, or the vertex itself; reset for each search.
    std::vector<int> m_base;
    std::vector<bool> m_inQueue;
    std::vector<bool> m_inBlossom;
};

// The aromatic atoms connected through aromatic bonds to any of the unmatched atoms.
std::vector<int> AromaticSystemsOf(const MoleculeTable& table, std::vector<int> seeds) {
    // Uses every aromatic bond, not just those of the matching graph, so atoms that take no double
    // bond are reported too.
    std::vector<std::vector<int>> aromaticNeighbours(table.atoms.size());
    for (const TableBond& bond : table.bonds) {
        if (bond.aromatic) {
            aromaticNeighbours[bond.atom1].push_back(bond.atom2);
            aromaticNeighbours[bond.atom2].push_back(bond.atom1);
        }
    }
    std::vector<bool> reached(table.atoms.size(), false);
    for (const int seed : seeds) {
        reached[seed] = true;
    }
    // The list is both queue and result, and grows while it is walked, hence the index.
    for (std::size_t head = 0; head < seeds.size(); ++head) {
        for (const int other : aromaticNeighbours[seeds[head]]) {
            if (!reached[other]) {
                reached[other] = true;
                seeds.push_back(other);
            }
        }
    }
    std::sort(seeds.begin(), seeds.end());
    return seeds;
}

}  // namespace

// Returns the sorted indices of the atoms that could not be resolved, empty on success or when no
// atom takes a double bond. A ring of five atoms that all need one leaves one over, and all five
// come back.
std::vector<int> Kekulize(MoleculeTable& table) {
    const std::vector<bool> takes = AtomsTakingDoubleBond(table);
    if (std::find(takes.begin(), takes.end(), true) == takes.end()) {
        return {};
    }
    const PiGraph graph = BuildPiGraph(table, takes);
    BlossomMatcher matcher(graph);
    const std::vector<int>& match = matcher.Match(takes);
    std::vector<int> unmatched;
    for (int v = 0; v < graph.size(); ++v) {
        if (takes[v] && match[v] < 0) {
            unmatched.push_back(v);
        }
    }
    if (!unmatched.empty()) {
        return AromaticSystemsOf(table, std::move(unmatched));
    }
    for (int v = 0; v < graph.size(); ++v) {
        for (int e = graph.first[v]; e < graph.first[v + 1]; ++e) {
            if (graph.neighbours[e] == match[v]) {
                table.bonds[graph.bondOf[e]].type = 2;
            }
        }
    }
    return {};
}

}  // namespace molstruct::io
