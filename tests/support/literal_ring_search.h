#pragma once

// The ring search written out step by step as the behaviour describes it: recursive, the path
// passed by value, duplicate rings found by comparing sorted atom lists with every ring kept so
// far. It serves as the reference for GetRings. On some molecules it never ends, so it gives up
// after a number of calls or at a depth of recursion; the result then says so.

#include <cstdint>
#include <utility>
#include <vector>

#include "molstruct/containers/array.h"
#include "molstruct/containers/hash.h"

namespace molstruct::testing {

struct LiteralOutcome {
    bool ended = false;                   // false when a limit cut the walk short
    std::int64_t steps = 0;               // calls made
    std::vector<std::vector<int>> rings;  // in the order GetRings reports them
};

class LiteralRingSearch {
  public:
    LiteralRingSearch(std::int64_t stepLimit, int depthLimit)
        : m_stepLimit(stepLimit), m_depthLimit(depthLimit) {}

    // Bonds as 0-based atom pairs, in bond order.
    LiteralOutcome Run(int atomCount, const std::vector<std::pair<int, int>>& bonds) {
        m_foundRings.RemoveAll();
        m_steps = 0;
        m_aborted = false;
        Hash<int, Array<int>> adjacency;
        for (const auto& [a1, a2] : bonds) {
            adjacency[a1].Add(a2);
            adjacency[a2].Add(a1);
        }
        for (int s = 0; s < atomCount && !m_aborted; ++s) {
            traverseAtomsCycle(-1, s, adjacency, Array<int>(), 0);
        }
        LiteralOutcome outcome;
        outcome.ended = !m_aborted;
        outcome.steps = m_steps;
        for (int n = 0; n < m_foundRings.GetCount(); ++n) {
            const Array<int>& ring = m_foundRings.GetValueAt(n);
            outcome.rings.emplace_back(ring.begin(), ring.end());
        }
        m_foundRings.RemoveAll();
        return outcome;
    }

  private:
    void traverseAtomsCycle(int previous, int current, Hash<int, Array<int>>& adjacency,
                            Array<int> path, int depth) {
        if (++m_steps > m_stepLimit || depth > m_depthLimit) {
            m_aborted = true;
        }
        if (m_aborted) {
            return;
        }
        path.Add(current);
        const Array<int> neighbours = adjacency[current];
        for (int i = 0; i < neighbours.GetSize(); ++i) {
            const int b = neighbours[i];
            if (b == previous) {
                continue;
            }
            const int k = FirstPosition(path, b);
            if (k >= 0) {
                Array<int> ring;
                for (int j = k; j < path.GetSize(); ++j) {
                    ring.Add(path[j]);
                }
                path = ring;
                if (!IsKnown(path)) {
                    m_foundRings[b] = path;
                }
                continue;
            }
            traverseAtomsCycle(current, b, adjacency, path, depth + 1);
            if (m_aborted) {
                return;
            }
        }
    }

    static int FirstPosition(const Array<int>& path, int atom) {
        for (int j = 0; j < path.GetSize(); ++j) {
            if (path[j] == atom) {
                return j;
            }
        }
        return -1;
    }

    bool IsKnown(const Array<int>& path) {
        Array<int> sortedPath = path;
        sortedPath.Sort(true);
        for (int n = 0; n < m_foundRings.GetCount(); ++n) {
            Array<int> other = m_foundRings.GetValueAt(n);
            if (other.GetSize() != sortedPath.GetSize()) {
                continue;
            }
            other.Sort(true);
            bool same = true;
            for (int j = 0; j < other.GetSize(); ++j) {
                if (other[j] != sortedPath[j]) {
                    same = false;
                }
            }
            if (same) {
                return true;
            }
        }
        return false;
    }

    const std::int64_t m_stepLimit;
    const int m_depthLimit;
    std::int64_t m_steps = 0;
    bool m_aborted = false;
    MultiHash<int, Array<int>> m_foundRings;
};

}  // namespace molstruct::testing
