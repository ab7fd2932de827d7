#pragma once

// The ring search behind CMolecule::GetRings, on plain neighbour lists.
//
// The search walks depth first from every atom in turn. A call is (previous atom, current atom,
// path walked so far); it appends the current atom to the path and looks at the neighbours in
// bond order. A neighbour that is the previous atom is skipped. A neighbour already on the path
// closes a ring: the path is cut down to the part from that neighbour on, the ring is kept when
// no ring with the same atoms was kept before, and the loop goes on with the cut path. Any other
// neighbour is walked into with a copy of the path.
//
// Because the cut path stays cut, a later call may walk back into the atoms that were cut off and
// arrive at a call equal to one still under way; from there the walk would repeat forever. Such a
// call is not made. Nothing else differs: the walk depends only on its calls, so wherever the
// unmended walk ends, this one makes exactly the same calls and keeps exactly the same rings.
//
// The calls live on an explicit stack. All paths on the stack are suffixes of one buffer of the
// current atoms, so a path is a start position, "occurs in path" is one comparison with the last
// position of the atom in the buffer, and equal calls and equal rings are found by hashing.
// Adjacency and RingSearch keep their storage from one run to the next, so that a caller that
// holds on to them searches small molecules without allocating. The walk itself is in
// ring_search.cpp.
//
// The walk visits every simple path from every atom, so on cages and dense graphs it would
// outlast any caller. It runs under a work budget (work_budget.h): one unit per neighbour looked
// at and per call entered, one per earlier occurrence and per atom compared in the repeat check,
// and for every ring met one per atom compared, two per atom of a ring kept (stored, and written
// out by the caller later). When the budget is spent the walk ends with the rings kept so far,
// which are exactly the first rings a longer walk keeps.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace molstruct::ring_search {

// Neighbour lists of the atoms 0 to atomCount - 1. For each bond, in the order given, the second
// atom is appended to the first atom's list and the first to the second's. A bond that names an
// atom outside 0 to atomCount - 1 is left out: such an atom is never visited.
class Adjacency {
  public:
    Adjacency() = default;
    Adjacency(int atomCount, const std::vector<std::pair<int, int>>& bonds) {
        Assign(atomCount, bonds);
    }

    void Assign(int atomCount, std::span<const std::pair<int, int>> bonds) {
        Assign(atomCount, bonds.size(), [bonds](std::size_t i) { return bonds[i]; });
    }

    // The same from bondCount bonds, bondAt(i) giving the 0-based atoms of bond i.
    template <typename BondAt>
    void Assign(int atomCount, std::size_t bondCount, const BondAt& bondAt) {
        const auto atoms = static_cast<std::size_t>(std::max(atomCount, 0));
        // While counting, the list length of atom a goes to m_offsets[a + 2]; the running sums
        // then put the start of a's list at m_offsets[a + 1], which is the fill position of a
        // and ends as the start of a + 1.
        m_offsets.assign(atoms + 2, 0);
        const auto inRange = [atoms](int atom) { return static_cast<std::size_t>(atom) < atoms; };
        for (std::size_t i = 0; i < bondCount; ++i) {
            const auto [a, b] = bondAt(i);
            if (inRange(a) && inRange(b)) {
                ++m_offsets[static_cast<std::size_t>(a) + 2];
                ++m_offsets[static_cast<std::size_t>(b) + 2];
            }
        }
        for (std::size_t i = 2; i < m_offsets.size(); ++i) {
            m_offsets[i] += m_offsets[i - 1];
        }
        m_neighbours.resize(static_cast<std::size_t>(m_offsets.back()));
        for (std::size_t i = 0; i < bondCount; ++i) {
            const auto [a, b] = bondAt(i);
            if (inRange(a) && inRange(b)) {
                m_neighbours[static_cast<std::size_t>(
                    m_offsets[static_cast<std::size_t>(a) + 1]++)] = b;
                m_neighbours[static_cast<std::size_t>(
                    m_offsets[static_cast<std::size_t>(b) + 1]++)] = a;
            }
        }
    }

    int AtomCount() const { return static_cast<int>(m_offsets.size()) - 2; }
    // The entries of all neighbour lists: two per bond between atoms of the list.
    int EntryCount() const { return static_cast<int>(m_neighbours.size()); }

    std::span<const int> Neighbours(int atom) const {
        const auto first = static_cast<std::size_t>(ListBegin(atom));
        const auto last = static_cast<std::size_t>(ListEnd(atom));
        return {m_neighbours.data() + first, last - first};
    }

    // All lists end to end: the list of atom is at entries ListBegin(atom) to ListEnd(atom) - 1.
    int ListBegin(int atom) const { return m_offsets[static_cast<std::size_t>(atom)]; }
    int ListEnd(int atom) const { return m_offsets[static_cast<std::size_t>(atom) + 1]; }
    const int* Entries() const { return m_neighbours.data(); }

  private:
    std::vector<int> m_offsets = std::vector<int>(2, 0);  // list starts; see Assign
    std::vector<int> m_neighbours;
};

// One ring as the search kept it: the atom at which it closed (its first atom) and its atoms in
// walking order.
struct FoundRing {
    int closingAtom = 0;
    std::vector<int> atoms;
};

struct SearchOutcome {
    std::vector<FoundRing> rings;     // in the order in which they were kept
    std::int64_t steps = 0;           // calls made
    std::int64_t repeatsSkipped = 0;  // calls not made because an equal call was under way
    std::int64_t work = 0;            // units of the budget spent
    bool stoppedEarly = false;        // the target was reached before the walk ended
    bool budgetSpent = false;         // the walk was cut off when its budget was spent
};

// Runs the search. With stopAfter >= 0 the walk ends as soon as that many rings are kept; when
// stopAfter is the number of distinct atom sets of the simple cycles (every ring the walk can keep
// is one of them), stopping there changes nothing in the result.
class RingSearch {
  public:
    static constexpr std::int64_t kUnlimitedWork = INT64_MAX;

    RingSearch();
    ~RingSearch();
    RingSearch(const RingSearch&) = delete;
    RingSearch& operator=(const RingSearch&) = delete;

    // Walks with at most budget units of work; see the top of this file.
    void Run(const Adjacency& adjacency, std::int64_t stopAfter,
             std::int64_t budget = kUnlimitedWork);
    // Forgets the rings of the last run.
    void Clear();

    // The rings of the last run, in the order in which they were kept.
    int RingCount() const;
    int ClosingAtom(int ring) const;
    std::span<const int> RingAtoms(int ring) const;

    std::int64_t Steps() const;           // calls made
    std::int64_t RepeatsSkipped() const;  // calls not made because an equal call was under way
    std::int64_t Work() const;            // units spent, never more than the budget
    bool StoppedEarly() const;
    bool BudgetSpent() const;

  private:
    class Walk;
    std::unique_ptr<Walk> m_walk;
};

// One run of the search, with its rings copied out.
SearchOutcome SearchRings(const Adjacency& adjacency, std::int64_t stopAfter,
                          std::int64_t budget = RingSearch::kUnlimitedWork);

}  // namespace molstruct::ring_search
