// The selection and group layers of the drawing pass.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/dc.h"
#include "molstruct/platform/gdi_objects.h"
#include "molstruct/platform/numeric.h"

namespace molstruct {

namespace {

constexpr COLORREF kSelectionFill = 255;  // red

int Saturate(std::int64_t value) {
    return value > INT_MAX ? INT_MAX : (value < INT_MIN ? INT_MIN : static_cast<int>(value));
}

// The box of half side h around p.
CRect BoxAround(CPoint p, int h) {
    return CRect(Saturate(std::int64_t{p.x} - h), Saturate(std::int64_t{p.y} - h),
                 Saturate(std::int64_t{p.x} + h), Saturate(std::int64_t{p.y} + h));
}

bool IsAtomIndex(std::int64_t index, int atomCount) {
    return index >= 0 && index < atomCount;
}

}  // namespace

void CMolecule::drawSelectedAtoms(CDC* dc) {
    CPen pen(PS_SOLID, 1, 0);
    CBrush brush(kSelectionFill);
    CPen* previousPen = dc->SelectObject(&pen);
    CBrush* previousBrush = dc->SelectObject(&brush);
    const int halfSide = TruncToInt(m_scale / 10);
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        const CPoint p = getAtomCoords(i);
        if (m_atoms.GetAt(i).IsSelected()) {
            dc->Rectangle(BoxAround(p, halfSide));
        }
    }
    dc->SelectObject(previousPen);
    dc->SelectObject(previousBrush);
}

void CMolecule::drawCurrentGroups(CDC* dc) {
    Hash<int, CAtomGroup>& groups = m_methodGroups[m_currentMethod];
    const int groupCount = groups.GetCount();
    const int atomCount = m_atoms.GetCount();
    std::vector<unsigned char> inGroup(static_cast<std::size_t>(atomCount));
    const int radius = TruncToInt(m_scale / 5);

    for (int g = 0; g < groupCount; ++g) {
        const CAtomGroup& group = groups.GetValueAt(g);
        CBrush brush(group.m_color);
        CPen pen(PS_SOLID, TruncToInt(m_scale / 15), group.m_color);
        CBrush* previousBrush = dc->SelectObject(&brush);
        const COLORREF previousText = dc->SetTextColor(group.m_color);
        const int previousBkMode = dc->SetBkMode(OPAQUE);

        // Discs on the atoms, outlined with the caller's pen. An index outside the atom list
        // gets its disc at the origin, as getAtomCoords places it, and no flag.
        std::fill(inGroup.begin(), inGroup.end(), 0);
        std::int64_t sumX = 0;
        std::int64_t sumY = 0;
        const int memberCount = group.m_atomIndices.GetSize();
        for (int k = 0; k < memberCount; ++k) {
            const int index = group.m_atomIndices[k];
            const CPoint p = getAtomCoords(index);
            sumX += p.x;
            sumY += p.y;
            if (IsAtomIndex(index, atomCount)) {
                inGroup[static_cast<std::size_t>(index)] = 1;
            }
            dc->Ellipse(BoxAround(p, radius));
        }

        // The group's bonds again, thick and in the group colour.
        CPen* previousPen = dc->SelectObject(&pen);
        for (int b = 0; b < m_bonds.GetCount(); ++b) {
            const Bond& bond = m_bonds.GetAt(b);
            const std::int64_t i1 = std::int64_t{bond.m_atom1} - 1;
            const std::int64_t i2 = std::int64_t{bond.m_atom2} - 1;
            if (IsAtomIndex(i1, atomCount) && IsAtomIndex(i2, atomCount) &&
                inGroup[static_cast<std::size_t>(i1)] && inGroup[static_cast<std::size_t>(i2)]) {
                drawBond(dc, b);
            }
        }

        // The name at the centroid of the atom positions.
        if (memberCount > 0) {
            sumX /= memberCount;
            sumY /= memberCount;
        }
        CRect box(Saturate(sumX), Saturate(sumY), m_drawRect.right, m_drawRect.bottom);
        dc->DrawText(group.m_name, &box, DT_VCENTER);

        dc->SelectObject(previousBrush);
        dc->SelectObject(previousPen);
        dc->SetTextColor(previousText);
        dc->SetBkMode(previousBkMode);
    }
}

}  // namespace molstruct
