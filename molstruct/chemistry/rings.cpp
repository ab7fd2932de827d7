#include "molstruct/chemistry/ring_collector.h"
#include "molstruct/model/molecule.h"

namespace molstruct {

thread_local RingCollector CMolecule::s_foundRings;

void CMolecule::GetRings(Hash<int, Array<int>>& rings) {
    RingCollector& collector = s_foundRings;
    collector.Collect(GetNumAtoms(), m_bonds);
    collector.WriteInVisitingOrder(rings);
}

}  // namespace molstruct
