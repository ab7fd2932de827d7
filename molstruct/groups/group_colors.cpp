#include "molstruct/model/molecule.h"

namespace molstruct {

COLORREF CMolecule::GetFuncGroupColor(int method, int position) {
    Hash<int, CAtomGroup>& groups = m_methodGroups[method];
    if (position < 0 || position >= groups.GetCount()) {
        return 0;
    }
    return groups.GetValueAt(position).m_color;
}

void CMolecule::SetFuncGroupColor(int method, int position, COLORREF color) {
    Hash<int, CAtomGroup>& groups = m_methodGroups[method];
    if (position >= 0 && position < groups.GetCount()) {
        groups.GetValueAt(position).m_color = color;
    }
}

}  // namespace molstruct
