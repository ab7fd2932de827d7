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
// The header is self-contained so that tests and benchmarks can run the search directly.

#include <algorithm>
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
        m_offsets.assign(static_cast<std::size_t>(std::max(atomCount, 0)) + 1, 0);
        const int count = AtomCount();
        const auto inRange = [count](int atom) { return atom >= 0 && atom < count; };
        for (const auto& [a, b] : bonds) {
            if (inRange(a) && inRange(b)) {
                ++m_offsets[static_cast<std::size_t>(a) + 1];
                ++m_offsets[static_cast<std::size_t>(b) + 1];
            }
        }
        for (std::size_t i = 1; i < m_offsets.size(); ++i) {
            m_offsets[i] += m_offsets[i - 1];
        }
        m_neighbours.resize(static_cast<std::size_t>(m_offsets.back()));
        m_fill.assign(m_offsets.begin(), m_offsets.end() - 1);
        for (const auto& [a, b] : bonds) {
            if (inRange(a) && inRange(b)) {
                m_neighbours[static_cast<std::size_t>(m_fill[static_cast<std::size_t>(a)]++)] = b;
                m_neighbours[static_cast<std::size_t>(m_fill[static_cast<std::size_t>(b)]++)] = a;
            }
        }
    }

    int AtomCount() const { return static_cast<int>(m_offsets.size()) - 1; }
    // Twice the number of bonds between atoms of the list.
    int EntryCount() const { return static_cast<int>(m_neighbours.size()); }

    std::span<const int> Neighbours(int atom) const {
        const auto first = static_cast<std::size_t>(ListBegin(atom));
        const auto last = static_cast<std::size_t>(ListEnd(atom));
        return {m_neighbours.data() + first, last - first};
    }

    // All lists end to end: the list of atom is at entries ListBegin(atom) to ListEnd(atom) - 1.
    int ListBegin(int atom) const { return m_offsets[static_cast<std::size_t>(atom)]; }
    int ListEnd(int atom) const { return m_offsets[static_cast<std::size_t>(atom) + 1]; }
    int Entry(int position) const { return m_neighbours[static_cast<std::size_t>(position)]; }

  private:
    std::vector<int> m_offsets{0};
    std::vector<int> m_neighbours;
    std::vector<int> m_fill;  // next free slot per atom while the lists are filled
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
    bool stoppedEarly = false;        // the target was reached before the walk ended
};

// Runs the search. With stopAfter >= 0 the walk ends as soon as that many rings are kept; when
// stopAfter is the number of distinct atom sets of the simple cycles (every ring the walk can keep
// is one of them), stopping there changes nothing in the result.
class RingSearch {
  public:
    void Run(const Adjacency& adjacency, std::int64_t stopAfter) {
        Reset(adjacency, stopAfter);
        const int count = adjacency.AtomCount();
        for (int start = 0; start < count; ++start) {
            if (TargetReached()) {
                m_stoppedEarly = true;
                break;
            }
            WalkFrom(start);
        }
    }

    // The rings of the last run, in the order in which they were kept.
    int RingCount() const { return static_cast<int>(m_rings.size()); }
    int ClosingAtom(int ring) const { return m_rings[static_cast<std::size_t>(ring)].closingAtom; }
    std::span<const int> RingAtoms(int ring) const {
        const KeptRing& kept = m_rings[static_cast<std::size_t>(ring)];
        return {m_ringAtoms.data() + kept.first, static_cast<std::size_t>(kept.length)};
    }

    std::int64_t Steps() const { return m_steps; }
    std::int64_t RepeatsSkipped() const { return m_repeatsSkipped; }
    bool StoppedEarly() const { return m_stoppedEarly; }

  private:
    static constexpr std::uint64_t kBase = 0x9E3779B97F4A7C15ULL;

    struct Frame {
        int atom;                // the current atom, at this frame's depth in the buffer
        int previous;            // the previous atom, -1 for a start
        int pathStart;           // first buffer position of the path this call was given
        int start;               // first buffer position of its path now (moves when a ring closes)
        int next;                // the next neighbour to look at, as an adjacency entry
        int end;                 // the end of the atom's neighbour list
        int earlier;             // buffer position of the atom's previous occurrence, or -1
        std::uint64_t sequence;  // sequence hash of buffer positions 0 to this one
        std::uint64_t set;       // set hash of buffer positions 0 to this one
    };

    // A kept ring: its closing atom and its atoms at m_ringAtoms[first] to [first + length - 1].
    struct KeptRing {
        int closingAtom;
        std::size_t first;
        int length;
    };

    void Reset(const Adjacency& adjacency, std::int64_t stopAfter) {
        m_adjacency = &adjacency;
        m_stopAfter = stopAfter;
        m_steps = 0;
        m_repeatsSkipped = 0;
        m_stoppedEarly = false;
        m_rings.clear();
        m_ringAtoms.clear();
        m_ringsBySet.Clear();
        m_frames.clear();
        // Every run ends with an empty stack, which leaves every last position at -1 again, and
        // stamps are compared with an epoch that only grows: both only need to cover the atoms.
        const auto atoms = static_cast<std::size_t>(adjacency.AtomCount());
        if (m_lastPosition.size() < atoms) {
            m_lastPosition.resize(atoms, -1);
            m_stamp.resize(atoms, 0);
        }
        // Hashed sequences are paths, of at most one of each atom.
        while (m_power.size() <= atoms) {
            m_power.push_back(m_power.empty() ? 1 : m_power.back() * kBase);
        }
    }

    bool TargetReached() const {
        return m_stopAfter >= 0 && static_cast<std::int64_t>(m_rings.size()) >= m_stopAfter;
    }

    void WalkFrom(int start) {
        Push(-1, start, 0);
        for (int depth = 0; depth >= 0;) {
            Frame& frame = m_frames[static_cast<std::size_t>(depth)];
            if (frame.next >= frame.end) {
                Pop();
                --depth;
                continue;
            }
            const int b = m_adjacency->Entry(frame.next++);
            if (b == frame.previous) {
                continue;
            }
            const int position = m_lastPosition[static_cast<std::size_t>(b)];
            if (position >= frame.start) {
                frame.start = position;
                KeepRing(b, position, depth);
                if (TargetReached()) {
                    m_stoppedEarly = true;
                    Unwind();
                    return;
                }
                continue;
            }
            if (RepeatsCallUnderWay(depth, b)) {
                ++m_repeatsSkipped;
                continue;
            }
            Push(frame.atom, b, frame.start);
            ++depth;
        }
    }

    void Push(int previous, int atom, int pathStart) {
        const int depth = static_cast<int>(m_frames.size());
        int& last = m_lastPosition[static_cast<std::size_t>(atom)];
        const std::uint64_t sequence =
            SequencePrefix(depth) * kBase + static_cast<std::uint64_t>(atom) + 1;
        const std::uint64_t set = SetPrefix(depth) + AtomKey(atom);
        m_frames.push_back({atom, previous, pathStart, pathStart, m_adjacency->ListBegin(atom),
                            m_adjacency->ListEnd(atom), last, sequence, set});
        last = depth;
        ++m_steps;
    }

    void Pop() {
        const Frame& frame = m_frames.back();
        m_lastPosition[static_cast<std::size_t>(frame.atom)] = frame.earlier;
        m_frames.pop_back();
    }

    void Unwind() {
        while (!m_frames.empty()) {
            Pop();
        }
    }

    // Sequence and set hashes of buffer positions 0 to length - 1.
    std::uint64_t SequencePrefix(int length) const {
        return length == 0 ? 0 : m_frames[static_cast<std::size_t>(length) - 1].sequence;
    }
    std::uint64_t SetPrefix(int length) const {
        return length == 0 ? 0 : m_frames[static_cast<std::size_t>(length) - 1].set;
    }

    // Hash of the atom sequence at buffer positions first to last - 1.
    std::uint64_t SequenceHash(int first, int last) const {
        return SequencePrefix(last) -
               SequencePrefix(first) * m_power[static_cast<std::size_t>(last - first)];
    }

    // Hash of the atom set at buffer positions first to last - 1, independent of order.
    std::uint64_t SetHash(int first, int last) const { return SetPrefix(last) - SetPrefix(first); }

    int BufferAtom(int position) const { return m_frames[static_cast<std::size_t>(position)].atom; }

    // Would the call (atom at depth, b, its path) equal a call on the stack? Such a call has b
    // as its current atom, so it sits at one of b's occurrences in the buffer.
    bool RepeatsCallUnderWay(int depth, int b) const {
        if (m_lastPosition[static_cast<std::size_t>(b)] < 0) {
            return false;
        }
        const Frame& frame = m_frames[static_cast<std::size_t>(depth)];
        const int length = depth - frame.start + 1;
        const std::uint64_t hash = SequenceHash(frame.start, depth + 1);
        for (int a = m_lastPosition[static_cast<std::size_t>(b)]; a >= 0;
             a = m_frames[static_cast<std::size_t>(a)].earlier) {
            const Frame& other = m_frames[static_cast<std::size_t>(a)];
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

    bool SameSequence(int first, int second, int length) const {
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
            return HoldsStampedAtoms(m_rings[static_cast<std::size_t>(index)], length);
        });
        if (known) {
            return;
        }
        m_ringsBySet.Insert(key, RingCount());
        m_rings.push_back({b, m_ringAtoms.size(), length});
        for (int p = first; p <= depth; ++p) {
            m_ringAtoms.push_back(BufferAtom(p));
        }
    }

    void StampPath(int first, int depth) {
        ++m_epoch;
        for (int p = first; p <= depth; ++p) {
            m_stamp[static_cast<std::size_t>(BufferAtom(p))] = m_epoch;
        }
    }

    // Rings on a path are simple, so equal length and every atom stamped means equal sets.
    bool HoldsStampedAtoms(const KeptRing& ring, int length) const {
        if (ring.length != length) {
            return false;
        }
        const auto first = m_ringAtoms.begin() + static_cast<std::ptrdiff_t>(ring.first);
        return std::all_of(first, first + length, [this](int atom) {
            return m_stamp[static_cast<std::size_t>(atom)] == m_epoch;
        });
    }

    const Adjacency* m_adjacency = nullptr;
    std::int64_t m_stopAfter = -1;
    std::int64_t m_steps = 0;
    std::int64_t m_repeatsSkipped = 0;
    bool m_stoppedEarly = false;
    std::vector<KeptRing> m_rings;       // in the order in which they were kept
    std::vector<int> m_ringAtoms;        // the atoms of all kept rings, one after another
    std::vector<Frame> m_frames;         // frame at depth d: buffer position d
    std::vector<int> m_lastPosition;     // per atom: its highest position in the buffer
    std::vector<std::uint64_t> m_power;  // kBase to the i, kept from run to run
    HashIndex m_ringsBySet;              // set hash of a kept ring -> its index
    std::vector<std::uint64_t> m_stamp;
    std::uint64_t m_epoch = 0;
};

// One run of the search, with its rings copied out.
inline SearchOutcome SearchRings(const Adjacency& adjacency, std::int64_t stopAfter) {
    RingSearch search;
    search.Run(adjacency, stopAfter);
    SearchOutcome outcome;
    for (int ring = 0; ring < search.RingCount(); ++ring) {
        const std::span<const int> atoms = search.RingAtoms(ring);
        outcome.rings.push_back({search.ClosingAtom(ring), {atoms.begin(), atoms.end()}});
    }
    outcome.steps = search.Steps();
    outcome.repeatsSkipped = search.RepeatsSkipped();
    outcome.stoppedEarly = search.StoppedEarly();
    return outcome;
}

}  // namespace molstruct::ring_search
