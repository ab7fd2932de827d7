#include <memory>

#include "molstruct/chemistry/ring_collector.h"
#include "molstruct/model/molecule.h"

namespace molstruct {

thread_local std::unique_ptr<RingCollector> CMolecule::s_foundRings;

void CMolecule::GetRings(Hash<int, Array<int>>& rings) {
    std::unique_ptr<RingCollector>& slot = s_foundRings;
    if (!slot) {
        slot = std::make_unique<RingCollector>();
    }
    RingCollector& collector = *slot;
    collector.Collect(GetNumAtoms(), m_bonds);
    collector.WriteInVisitingOrder(rings);
}

}  // namespace molstruct
