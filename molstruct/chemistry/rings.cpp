#include <memory>

#include "molstruct/chemistry/ring_collector.h"
#include "molstruct/model/molecule.h"

namespace molstruct {

thread_local std::unique_ptr<RingCollector> CMolecule::s_foundRings;

void CMolecule::GetRings(Hash<int, Array<int>>& rings) {
    if (!s_foundRings) {
        s_foundRings = std::make_unique<RingCollector>();
    }
    RingCollector& collector = *s_foundRings;
    collector.Collect(GetNumAtoms(), m_bonds);
    collector.WriteInVisitingOrder(rings);
}

}  // namespace molstruct
