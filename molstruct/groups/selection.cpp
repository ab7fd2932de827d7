#include "molstruct/model/molecule.h"

namespace molstruct {

// An index outside the atom list names no atom: it is neither selected nor counted.
void CMolecule::SetAtomSelection(int index, bool selected) {
    if (index < 0 || index >= m_atoms.GetCount()) {
        return;
    }
    Atom& atom = m_atoms.GetAt(index);
    if (atom.IsSelected() == selected) {
        return;
    }
    atom.SetSelected(selected);
    m_numSelectedAtoms += selected ? 1 : -1;
}

void CMolecule::SetAtomSelection(const Array<int>& indices, bool selected) {
    for (int i = 0; i < indices.GetSize(); ++i) {
        SetAtomSelection(indices[i], selected);
    }
}

void CMolecule::SetSelectedRegion(const CRect& rect) {
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        SetAtomSelection(i, PtInRect(rect, getAtomCoords(i)));
    }
}

void CMolecule::SetSelectedRegion(const CRgn& region) {
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        SetAtomSelection(i, region.PtInRegion(getAtomCoords(i)));
    }
}

void CMolecule::ClearAllAtomSelections() {
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        SetAtomSelection(i, false);
    }
}

void CMolecule::GetSelectedPoints(Array<CPoint>& points) {
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        if (m_atoms.GetAt(i).IsSelected()) {
            points.Add(getAtomCoords(i));
        }
    }
}

void CMolecule::GetSelectionRect(CRect& rect) {
    Array<int> selected;
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        if (m_atoms.GetAt(i).IsSelected()) {
            selected.Add(i);
        }
    }
    getRectForAtoms(rect, selected);
}

// Left and right are the smallest and largest x, top and bottom the largest and smallest y, so
// top >= bottom. Indices outside the atom list have no position and are passed over; with no
// atom to measure the rectangle stays as it was.
void CMolecule::getRectForAtoms(CRect& rect, const Array<int>& atoms) {
    bool any = false;
    CPoint low;
    CPoint high;
    for (int i = 0; i < atoms.GetSize(); ++i) {
        const int index = atoms[i];
        if (index < 0 || index >= m_atoms.GetCount()) {
            continue;
        }
        const CPoint p = getAtomCoords(index);
        if (!any) {
            low = high = p;
            any = true;
            continue;
        }
        low.x = p.x < low.x ? p.x : low.x;
        low.y = p.y < low.y ? p.y : low.y;
        high.x = p.x > high.x ? p.x : high.x;
        high.y = p.y > high.y ? p.y : high.y;
    }
    if (any) {
        rect.SetRect(low.x, high.y, high.x, low.y);
    }
}

}  // namespace molstruct
