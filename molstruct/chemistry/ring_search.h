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
// holds on to them searches small molecules without allocating.
//
// The walk visits every simple path from every atom, so on cages and dense graphs it would
// outlast any caller. It runs under a work budget (work_budget.h): one unit per neighbour looked
// at and per call entered, one per earlier occurrence and per atom compared in the repeat check,
// and for every ring met one per atom compared, two per atom of a ring kept (stored, and written
// out by the caller later). When the budget is spent the walk ends with the rings kept so far,
// which are exactly the first rings a longer walk keeps.
// The header is self-contained so that tests and benchmarks can run the search directly.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "molstruct/chemistry/hash_index.h"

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
    // Walks with at most budget units of work; see the top of this file.
    void Run(const Adjacency& adjacency, std::int64_t stopAfter,
             std::int64_t budget = kUnlimitedWork) {
        Reset(adjacency, stopAfter, budget);
        const int count = adjacency.AtomCount();
        for (int start = 0; start < count && !m_budgetSpent; ++start) {
            if (TargetReached()) {
                m_stoppedEarly = true;
                break;
            }
            WalkFrom(start);
        }
    }

    static constexpr std::int64_t kUnlimitedWork = INT64_MAX;

    // Forgets the rings of the last run.
    void Clear() { m_rings.clear(); }

    // The rings of the last run, in the order in which they were kept.
    int RingCount() const { return static_cast<int>(m_rings.size()); }
    int ClosingAtom(int ring) const { return m_rings[static_cast<std::size_t>(ring)].closingAtom; }
    std::span<const int> RingAtoms(int ring) const {
        const KeptRing& kept = m_rings[static_cast<std::size_t>(ring)];
        return {m_ringAtoms.data() + kept.first, static_cast<std::size_t>(kept.length)};
    }

    std::int64_t Steps() const { return m_steps; }
    std::int64_t RepeatsSkipped() const { return m_repeatsSkipped; }
    // Units spent, never more than the budget.
    std::int64_t Work() const { return m_budget - std::max<std::int64_t>(m_left, 0); }
    bool StoppedEarly() const { return m_stoppedEarly; }
    bool BudgetSpent() const { return m_budgetSpent; }

  private:
    static constexpr std::uint64_t kBase = 0x9E3779B97F4A7C15ULL;

    // A call on the stack. The frame of buffer position p is m_frames[p + 1]; m_frames[0] holds
    // the empty prefix, so that prefix hashes need no test for length 0.
    struct Frame {
        int atom;                // the current atom, at this frame's position in the buffer
        int previous;            // the previous atom, -1 for a start
        int pathStart;           // first buffer position of the path this call was given
        int start;               // first buffer position of its path now (moves when a ring closes)
        int next;                // the next neighbour to look at, as an adjacency entry
        int end;                 // the end of the atom's neighbour list
        int earlier;             // buffer position of the atom's previous occurrence, or -1
        std::uint64_t sequence;  // sequence hash of buffer positions 0 to this one
        std::uint64_t set;       // set hash of buffer positions 0 to this one
    };

    // Per atom: its highest position in the buffer (-1 when it is not in it), its key for set
    // hashes, and the stamp that marks the atoms of a ring being compared.
    struct AtomState {
        int lastPosition;
        std::uint64_t key;
        std::uint64_t stamp;
    };

    // A kept ring: its closing atom and its atoms at m_ringAtoms[first] to [first + length - 1].
    struct KeptRing {
        int closingAtom;
        int length;
        std::size_t first;
    };

    void Reset(const Adjacency& adjacency, std::int64_t stopAfter, std::int64_t budget) {
        m_adjacency = &adjacency;
        m_stopAfter = stopAfter;
        m_steps = 0;
        m_repeatsSkipped = 0;
        m_stoppedEarly = false;
        m_budget = std::max<std::int64_t>(budget, 0);
        m_left = m_budget;
        m_budgetSpent = false;
        m_rings.clear();
        m_ringAtomCount = 0;
        m_ringsBySet.Clear();
        // Every run ends with an empty stack, which leaves every last position at -1 again, and
        // stamps are compared with an epoch that only grows: both only need to cover the atoms.
        const auto atoms = static_cast<std::size_t>(adjacency.AtomCount());
        while (m_atoms.size() < atoms) {
            m_atoms.push_back({-1, AtomKey(static_cast<int>(m_atoms.size())), 0});
        }
        // Hashed sequences are paths, of at most one of each atom.
        while (m_power.size() <= atoms) {
            m_power.push_back(m_power.empty() ? 1 : m_power.back() * kBase);
        }
        if (m_frames.size() < atoms + 2) {
            m_frames.resize(atoms + 2);
            m_deepestFrame = static_cast<int>(m_frames.size()) - 2;
        }
    }

    bool TargetReached() const {
        return m_stopAfter >= 0 && static_cast<std::int64_t>(m_rings.size()) >= m_stopAfter;
    }

    Frame& FrameAt(int position) { return m_frames[static_cast<std::size_t>(position) + 1]; }
    const Frame& FrameAt(int position) const {
        return m_frames[static_cast<std::size_t>(position) + 1];
    }
    AtomState& StateOf(int atom) { return m_atoms[static_cast<std::size_t>(atom)]; }
    const AtomState& StateOf(int atom) const { return m_atoms[static_cast<std::size_t>(atom)]; }

    void WalkFrom(int start) {
        // The neighbour lists and atom states stay where they are during a walk; the frames
        // may move when a call is entered.
        const int* const entries = m_adjacency->Entries();
        AtomState* const atoms = m_atoms.data();
        Push(0, -1, start, 0);
        int depth = 0;
        Frame* frame = &FrameAt(0);
        for (;;) {
            // One unit for the neighbour or the return looked at now; the other charges of the
            // last round are seen here too.
            if (--m_left < 0) {
                CutAtBudget(depth);
                return;
            }
            if (frame->next == frame->end) {
                atoms[frame->atom].lastPosition = frame->earlier;
                if (--depth < 0) {
                    return;
                }
                --frame;
                continue;
            }
            const int b = entries[frame->next++];
            if (b == frame->previous) {
                continue;
            }
            const int position = atoms[b].lastPosition;
            if (position >= frame->start) {
                frame->start = position;
                KeepRing(b, position, depth);
                if (TargetReached()) {
                    m_stoppedEarly = true;
                    Unwind(depth);
                    return;
                }
                continue;
            }
            // An equal call under way was made from an earlier occurrence of this frame's atom.
            if (position >= 0 && frame->earlier >= 0 && RepeatsCallUnderWay(depth, position)) {
                ++m_repeatsSkipped;
                continue;
            }
            if (m_left <= 0) {
                continue;  // the check spent the budget: the top of the loop cuts the walk
            }
            const int atom = frame->atom;
            const int pathStart = frame->start;
            ++depth;
            Push(depth, atom, b, pathStart);
            frame = &FrameAt(depth);
        }
    }

    // Enters atom at buffer position depth, called from previous with the path from pathStart.
    void Push(int depth, int previous, int atom, int pathStart) {
        if (depth > m_deepestFrame) {
            GrowFrames();
        }
        const Frame& below = m_frames[static_cast<std::size_t>(depth)];
        AtomState& state = StateOf(atom);
        Frame& frame = FrameAt(depth);
        frame.atom = atom;
        frame.previous = previous;
        frame.pathStart = pathStart;
        frame.start = pathStart;
        frame.next = m_adjacency->ListBegin(atom);
        frame.end = m_adjacency->ListEnd(atom);
        frame.earlier = state.lastPosition;
        frame.sequence = below.sequence * kBase + static_cast<std::uint64_t>(atom) + 1;
        frame.set = below.set + state.key;
        state.lastPosition = depth;
        ++m_steps;
        --m_left;
    }

    void GrowFrames() {
        m_frames.resize(m_frames.size() * 2);
        m_deepestFrame = static_cast<int>(m_frames.size()) - 2;
    }

    void CutAtBudget(int depth) {
        m_budgetSpent = true;
        Unwind(depth);
    }

    // Leaves every call from position depth down.
    void Unwind(int depth) {
        for (; depth >= 0; --depth) {
            const Frame& frame = FrameAt(depth);
            StateOf(frame.atom).lastPosition = frame.earlier;
        }
    }

    // Sequence and set hashes of buffer positions 0 to length - 1.
    std::uint64_t SequencePrefix(int length) const {
        return m_frames[static_cast<std::size_t>(length)].sequence;
    }
    std::uint64_t SetPrefix(int length) const {
        return m_frames[static_cast<std::size_t>(length)].set;
    }

    // Hash of the atom sequence at buffer positions first to last - 1.
    std::uint64_t SequenceHash(int first, int last) const {
        return SequencePrefix(last) -
               SequencePrefix(first) * m_power[static_cast<std::size_t>(last - first)];
    }

    // Hash of the atom set at buffer positions first to last - 1, independent of order.
    std::uint64_t SetHash(int first, int last) const { return SetPrefix(last) - SetPrefix(first); }

    int BufferAtom(int position) const { return FrameAt(position).atom; }

    // Would the call (atom at depth, b, its path) equal a call on the stack? Such a call has b
    // as its current atom, so it sits at one of b's occurrences in the buffer, the highest of
    // which is at position last.
    bool RepeatsCallUnderWay(int depth, int last) {
        const Frame& frame = FrameAt(depth);
        const int length = depth - frame.start + 1;
        const std::uint64_t hash = SequenceHash(frame.start, depth + 1);
        for (int a = last; a >= 0; a = FrameAt(a).earlier) {
            if (--m_left < 0) {
                return false;
            }
            const Frame& other = FrameAt(a);
            if (other.previous != frame.atom || a - other.pathStart != length ||
                SequenceHash(other.pathStart, a) != hash) {
                continue;
            }
            if (SameSequence(other.pathStart, frame.start, length)) {
                return true;
            }
        }
        return false;
    }

    bool SameSequence(int first, int second, int length) {
        m_left -= length;
        for (int i = 0; i < length; ++i) {
            if (BufferAtom(first + i) != BufferAtom(second + i)) {
                return false;
            }
        }
        return true;
    }

    // The ring is the path from buffer position first to depth; it closed at atom b.
    void KeepRing(int b, int first, int depth) {
        const int length = depth - first + 1;
        const std::uint64_t key =
            SetHash(first, depth + 1) ^ (static_cast<std::uint64_t>(length) * kBase);
        bool stamped = false;
        const bool known = m_ringsBySet.Contains(key, [&](int index) {
            if (!stamped) {
                StampPath(first, depth);
                stamped = true;
            }
            m_left -= length;
            return HoldsStampedAtoms(m_rings[static_cast<std::size_t>(index)], length);
        });
        if (known) {
            return;
        }
        const std::int64_t keeping = 2 * static_cast<std::int64_t>(length);
        if (m_left < keeping) {
            m_left = -1;  // a ring the budget cannot pay for is not kept: the walk ends here
            return;
        }
        m_left -= keeping;
        m_ringsBySet.Insert(key, RingCount());
        const std::size_t ringFirst = m_ringAtomCount;
        m_rings.push_back({b, length, ringFirst});
        m_ringAtomCount += static_cast<std::size_t>(length);
        if (m_ringAtoms.size() < m_ringAtomCount) {
            m_ringAtoms.resize(std::max(m_ringAtomCount, 2 * m_ringAtoms.size()));
        }
        int* out = m_ringAtoms.data() + ringFirst;
        for (int p = first; p <= depth; ++p) {
            *out++ = BufferAtom(p);
        }
    }

    void StampPath(int first, int depth) {
        m_left -= depth - first + 1;
        ++m_epoch;
        for (int p = first; p <= depth; ++p) {
            StateOf(BufferAtom(p)).stamp = m_epoch;
        }
    }

    // Rings on a path are simple, so equal length and every atom stamped means equal sets.
    bool HoldsStampedAtoms(const KeptRing& ring, int length) const {
        if (ring.length != length) {
            return false;
        }
        const auto first = m_ringAtoms.begin() + static_cast<std::ptrdiff_t>(ring.first);
        return std::all_of(first, first + length,
                           [this](int atom) { return StateOf(atom).stamp == m_epoch; });
    }

    const Adjacency* m_adjacency = nullptr;
    std::int64_t m_stopAfter = -1;
    std::int64_t m_steps = 0;
    std::int64_t m_repeatsSkipped = 0;
    bool m_stoppedEarly = false;
    std::int64_t m_budget = kUnlimitedWork;
    std::int64_t m_left = kUnlimitedWork;  // units left; below 0 once it is spent
    bool m_budgetSpent = false;
    std::vector<KeptRing> m_rings;    // in the order in which they were kept
    std::vector<int> m_ringAtoms;     // the atoms of all kept rings, one after another...
    std::size_t m_ringAtomCount = 0;  // ...in its first m_ringAtomCount entries
    std::vector<Frame> m_frames = std::vector<Frame>(1, Frame{});  // see Frame
    int m_deepestFrame = -1;             // the highest buffer position the frames hold
    std::vector<AtomState> m_atoms;      // kept from run to run
    std::vector<std::uint64_t> m_power;  // kBase to the i, kept from run to run
    HashIndex m_ringsBySet;              // set hash of a kept ring -> its index
    std::uint64_t m_epoch = 0;
};

// One run of the search, with its rings copied out.
inline SearchOutcome SearchRings(const Adjacency& adjacency, std::int64_t stopAfter,
                                 std::int64_t budget = RingSearch::kUnlimitedWork) {
    RingSearch search;
    search.Run(adjacency, stopAfter, budget);
    SearchOutcome outcome;
    for (int ring = 0; ring < search.RingCount(); ++ring) {
        const std::span<const int> atoms = search.RingAtoms(ring);
        outcome.rings.push_back({search.ClosingAtom(ring), {atoms.begin(), atoms.end()}});
    }
    outcome.steps = search.Steps();
    outcome.repeatsSkipped = search.RepeatsSkipped();
    outcome.work = search.Work();
    outcome.stoppedEarly = search.StoppedEarly();
    outcome.budgetSpent = search.BudgetSpent();
    return outcome;
}

}  // namespace molstruct::ring_search
