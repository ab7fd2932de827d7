// The walk of the ring search; ring_search.h says what it does.
#include "molstruct/chemistry/ring_search.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "molstruct/chemistry/hash_index.h"

namespace molstruct::ring_search {

// The walk and its storage.
class RingSearch::Walk {
  public:
    // Walks with at most budget units of work; see the top of this file.
    void Run(const Adjacency& adjacency, std::int64_t stopAfter, std::int64_t budget) {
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

    void Clear() { m_rings.clear(); }

    // The rings of the last run, in the order in which they were kept.
    int RingCount() const { return static_cast<int>(m_rings.size()); }
    int ClosingAtom(int ring) const { return m_rings[static_cast<std::size_t>(ring)].closingAtom; }
    std::span<const int> RingAtoms(int ring) const {
        return m_ringSets.Atoms(m_rings[static_cast<std::size_t>(ring)].set);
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

    // Per atom: its highest position in the buffer (-1 when it is not in it) and its key for set
    // hashes.
    struct AtomState {
        int lastPosition;
        std::uint64_t key;
    };

    // A kept ring: its closing atom and the number of its atom set in m_ringSets.
    struct KeptRing {
        int closingAtom;
        int set;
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
        m_ringSets.Reset(adjacency.AtomCount());
        // Every run ends with an empty stack, which leaves every last position at -1 again: the
        // states only need to cover the atoms.
        const auto atoms = static_cast<std::size_t>(adjacency.AtomCount());
        while (m_atoms.size() < atoms) {
            m_atoms.push_back({-1, AtomKey(static_cast<int>(m_atoms.size()))});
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
        const auto atomAt = [this, first](int i) { return BufferAtom(first + i); };
        std::int64_t compared = 0;
        const bool known = m_ringSets.Contains(key, length, atomAt, compared);
        m_left -= compared;
        if (known) {
            return;
        }
        const std::int64_t keeping = 2 * static_cast<std::int64_t>(length);
        if (m_left < keeping) {
            m_left = -1;  // a ring the budget cannot pay for is not kept: the walk ends here
            return;
        }
        m_left -= keeping;
        m_rings.push_back({b, m_ringSets.Add(key, length, atomAt)});
    }

    const Adjacency* m_adjacency = nullptr;
    std::int64_t m_stopAfter = -1;
    std::int64_t m_steps = 0;
    std::int64_t m_repeatsSkipped = 0;
    bool m_stoppedEarly = false;
    std::int64_t m_budget = RingSearch::kUnlimitedWork;
    std::int64_t m_left = RingSearch::kUnlimitedWork;  // units left; below 0 once it is spent
    bool m_budgetSpent = false;
    std::vector<KeptRing> m_rings;  // in the order in which they were kept
    AtomSetIndex m_ringSets;        // the atoms of the kept rings, by set hash
    std::vector<Frame> m_frames = std::vector<Frame>(1, Frame{});  // see Frame
    int m_deepestFrame = -1;             // the highest buffer position the frames hold
    std::vector<AtomState> m_atoms;      // kept from run to run
    std::vector<std::uint64_t> m_power;  // kBase to the i, kept from run to run
};

RingSearch::RingSearch() : m_walk(std::make_unique<Walk>()) {}
RingSearch::~RingSearch() = default;

void RingSearch::Run(const Adjacency& adjacency, std::int64_t stopAfter, std::int64_t budget) {
    m_walk->Run(adjacency, stopAfter, budget);
}
void RingSearch::Clear() {
    m_walk->Clear();
}
int RingSearch::RingCount() const {
    return m_walk->RingCount();
}
int RingSearch::ClosingAtom(int ring) const {
    return m_walk->ClosingAtom(ring);
}
std::span<const int> RingSearch::RingAtoms(int ring) const {
    return m_walk->RingAtoms(ring);
}
std::int64_t RingSearch::Steps() const {
    return m_walk->Steps();
}
std::int64_t RingSearch::RepeatsSkipped() const {
    return m_walk->RepeatsSkipped();
}
std::int64_t RingSearch::Work() const {
    return m_walk->Work();
}
bool RingSearch::StoppedEarly() const {
    return m_walk->StoppedEarly();
}
bool RingSearch::BudgetSpent() const {
    return m_walk->BudgetSpent();
}

// One run of the search, with its rings copied out.
SearchOutcome SearchRings(const Adjacency& adjacency, std::int64_t stopAfter, std::int64_t budget) {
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
