#pragma once
// A minimum cycle basis of a simple graph: the smallest set of smallest rings.
//
// Candidates are Vismara's prototypes. Atoms are put in order (by degree, then by index); for
// each atom r a breadth-first search runs over the atoms before r in that order, with one
// shortest path from r to each atom it reaches. A candidate closes at an atom y: with a
// neighbour z at the same distance that comes before y, the odd ring r..y z..r; with two
// neighbours p and q one step nearer r, the even ring r..p y q..r; in both cases only when the
// two paths share no atom but r. Every ring is thus made from its last atom in the order, and
// the candidates hold a minimum cycle basis.
//
// The candidates, shortest first, go through Gaussian elimination over GF(2) on their edge sets
// (bit sets): a candidate independent of those kept before it is kept, until the basis has as
// many rings as the cycle rank (edges - atoms + components). The symmetrized set adds every
// candidate that is independent of all strictly shorter rings kept (a relevant ring), one per
// distinct edge set: all faces of C60 and of cubane, and the three six-membered rings of
// bicyclo[2.2.2]octane.
//
// The work is paid from a PerceptionBudget: each search, and each candidate reduced, pays for
// the neighbours, rows and words it went through. When the budget runs out the rings kept so far
// are the answer (each a true ring, the set short of the cycle rank).
//
// Atoms in no ring are pruned first (repeatedly, the atoms of degree 0 or 1), so chains and
// substituents cost only the pruning, and the searches do not cross bridges (the links between
// ring systems): a shortest path between two atoms of one ring system never leaves it, so each
// search makes the same candidates as over the whole graph, in the same order. A ring system
// that is a single ring gets its one candidate without a search. The work is polynomial: V searches
// of O(E), at most O(E) candidates per search, each reduced against at most rank bit sets of E
// bits.
#include <cstdint>
#include <vector>

#include "molstruct/chemistry/bond_graph.h"
#include "molstruct/chemistry/hash_index.h"
#include "molstruct/chemistry/perception_budget.h"

namespace molstruct {

class RingBasis {
  public:
    // The rings of graph, each as its atoms in ring order, the shortest first.
    void Find(const BondGraph& graph, bool symmetrized, std::vector<std::vector<int>>& rings,
              PerceptionBudget& budget);
    // Both sets from one search: the smallest set into smallest, the symmetrized set into
    // symmetrized; either may be null.
    void Find(const BondGraph& graph, std::vector<std::vector<int>>* smallest,
              std::vector<std::vector<int>>* symmetrized, PerceptionBudget& budget);

  private:
    class RingOutput;
    struct Outputs;
    // Candidate lengths from shortest to longest, both included.
    struct LengthWindow {
        int shortest = 0;
        int longest = 0;
        bool Holds(int length) const { return shortest <= length && length <= longest; }
    };
    struct Candidate {
        int start = 0;   // first atom in m_candidateAtoms
        int length = 0;  // atoms, equal to edges
    };
    void Prune(const BondGraph& graph);
    void OrderByDegree();
    void MarkCyclicEdges(const BondGraph& graph);
    void FindRingSystems(const BondGraph& graph);
    bool OnCycle(const BondGraph& graph, int atom) const;
    void AddLoneRing(const BondGraph& graph, int root);
    void SortCandidatesByLength();
    // The candidates with a length in window, sorted by length; false when the budget ran out.
    bool MakeCandidates(const BondGraph& graph, LengthWindow window, PerceptionBudget& budget);
    void ReduceCandidates(const BondGraph& graph, int cycleRank, Outputs& outputs,
                          PerceptionBudget& budget);
    void AddRelevant(const Candidate& candidate, RingOutput& relevant);
    void SearchFrom(const BondGraph& graph, int root, LengthWindow window);
    bool PathsDisjoint(int a, int b);
    void AddCandidate(int root, int a, int b, int apex);
    void EdgeBits(const BondGraph& graph, const Candidate& candidate);
    // Reduces m_bits by the basis rows [begin, end); true when anything is left.
    bool Reduce(std::size_t begin, std::size_t end);
    void AppendRow();
    // Pays the work counted since the last payment; false when the budget ran out.
    bool PayWork(PerceptionBudget& budget);

    std::int64_t m_work = 0;  // units not paid yet
    std::vector<int> m_degree;
    std::vector<char> m_inCore;
    std::vector<int> m_order;
    std::vector<int> m_degreeStart;  // counting sort of m_order by degree
    std::vector<int> m_rank;
    // Edges on a cycle (in the core and no bridge): the searches cross only these.
    std::vector<char> m_cyclic;
    std::vector<int> m_discovered;
    std::vector<int> m_low;
    struct WalkFrame {
        int atom = 0;
        int edge = -1;  // the edge from the parent, -1 for a start
        std::size_t position = 0;
    };
    std::vector<WalkFrame> m_walk;
    struct RingSystem {
        int atoms = 0;
        int edges = 0;
        int last = -1;  // the atom of the highest rank
    };
    std::vector<int> m_systemOf;  // per atom, -1 off the cycles
    std::vector<int> m_bitOf;     // per edge, its bit in the edge sets; -1 off the cycles
    int m_cyclicEdges = 0;
    std::vector<RingSystem> m_systems;
    std::vector<int> m_distance;
    std::vector<int> m_parent;  // atom one step nearer the root, -1 for the root
    std::vector<int> m_queue;
    std::vector<int> m_stamp;
    int m_search = 0;
    std::vector<Candidate> m_candidates;
    std::vector<Candidate> m_sorted;
    std::vector<int> m_lengthStart;
    std::vector<int> m_candidateAtoms;
    std::size_t m_words = 0;
    std::vector<std::uint64_t> m_bits;  // the candidate being reduced
    std::vector<int> m_ringBits;        // its edges' bits before reduction
    struct BasisRow {
        std::size_t offset = 0;  // first word in m_rows, the word of the pivot
        std::size_t words = 0;
        int pivot = 0;  // lowest set bit
    };
    std::vector<std::uint64_t> m_rows;
    std::vector<BasisRow> m_basisRows;
    // The relevant rings of one length: their sorted edge bits, where each starts, and an index
    // by the hash of the set.
    std::vector<int> m_relevant;
    std::vector<int> m_relevantStart;
    ring_search::HashIndex m_relevantIndex;
};

}  // namespace molstruct
