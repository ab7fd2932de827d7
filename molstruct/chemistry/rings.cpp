#include <cstdint>
#include <utility>
#include <vector>

#include "molstruct/chemistry/cycle_count.h"
#include "molstruct/chemistry/ring_search.h"
#include "molstruct/model/molecule.h"

namespace molstruct {

thread_local MultiHash<int, Array<int>> CMolecule::s_foundRings;

namespace {

// Beyond this many simple cycles the count gives up and the search runs to its end.
constexpr std::int64_t kCycleLimit = 1000000;

// The bonds as pairs of 0-based atom indices, in bond order.
std::vector<std::pair<int, int>> BondIndexPairs(const List<Bond>& bonds) {
    std::vector<std::pair<int, int>> pairs;
    pairs.reserve(static_cast<std::size_t>(bonds.GetCount()));
    for (int i = 0; i < bonds.GetCount(); ++i) {
        const Bond& bond = bonds.GetAt(i);
        pairs.emplace_back(bond.GetAtom1() - 1, bond.GetAtom2() - 1);
    }
    return pairs;
}

Array<int> ToArray(const std::vector<int>& atoms) {
    Array<int> ring;
    ring.Grow(static_cast<int>(atoms.size()));
    for (const int atom : atoms) {
        ring.Add(atom);
    }
    return ring;
}

}  // namespace

void CMolecule::GetRings(Hash<int, Array<int>>& rings) {
    s_foundRings.RemoveAll();
    const ring_search::Adjacency adjacency(GetNumAtoms(), BondIndexPairs(m_bonds));
    const std::int64_t distinctCycles = ring_search::CountDistinctCycleSets(adjacency, kCycleLimit);
    const ring_search::SearchOutcome outcome = ring_search::SearchRings(adjacency, distinctCycles);
    for (const ring_search::FoundRing& ring : outcome.rings) {
        s_foundRings[ring.closingAtom] = ToArray(ring.atoms);
    }
    for (int n = 0; n < s_foundRings.GetCount(); ++n) {
        rings[n] = s_foundRings.GetValueAt(n);
    }
    s_foundRings.RemoveAll();
}

}  // namespace molstruct
