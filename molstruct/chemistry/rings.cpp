#include <algorithm>
#include <atomic>
#include <memory>

#include "molstruct/chemistry/ring_collector.h"
#include "molstruct/model/molecule.h"

namespace molstruct {

namespace {

std::atomic<std::int64_t> g_ringSearchBudget{CMolecule::kDefaultRingSearchBudget};

}  // namespace

thread_local std::unique_ptr<RingCollector> CMolecule::s_foundRings;

void CMolecule::GetRings(Hash<int, Array<int>>& rings) {
    std::unique_ptr<RingCollector>& slot = s_foundRings;
    if (!slot) {
        slot = std::make_unique<RingCollector>();
    }
    RingCollector& collector = *slot;
    collector.Collect(GetNumAtoms(), m_bonds, GetRingSearchBudget());
    collector.WriteInVisitingOrder(rings);
}

void CMolecule::SetRingSearchBudget(std::int64_t units) {
    g_ringSearchBudget.store(std::max<std::int64_t>(units, 0), std::memory_order_relaxed);
}

std::int64_t CMolecule::GetRingSearchBudget() {
    return g_ringSearchBudget.load(std::memory_order_relaxed);
}

CMolecule::RingSearchStatus CMolecule::GetLastRingSearchStatus() {
    const std::unique_ptr<RingCollector>& slot = s_foundRings;
    if (!slot) {
        return {};
    }
    return slot->Status();
}

}  // namespace molstruct
