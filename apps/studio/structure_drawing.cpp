#include "structure_drawing.h"

#include <algorithm>

#include "molstruct/platform/numeric.h"

namespace molstruct::studio {
namespace {

// The rectangle to draw into, in logical units of the molecule's mapping mode (top >= bottom).
CRect LogicalDrawingRect(CDC& dc, const CRect& area) {
    const int margin = TruncToInt(std::min(area.Width(), area.Height()) * 0.05);
    CRect rect(area.left + margin, area.top + margin,
               std::max(area.left + margin, area.right - margin),
               std::max(area.top + margin, area.bottom - margin));
    dc.DPtoLP(&rect);
    return rect;
}

void FillBackground(CDC& dc, const CRect& area) {
    CRect all = area;
    dc.DPtoLP(&all);
    CBrush brush(kBackground);
    dc.FillRect(&all, &brush);
}

}  // namespace

void DrawStructure(CMolecule& molecule, CDC& dc, int width, int height, const ViewMode& mode) {
    DrawStructureInArea(molecule, dc, CRect(0, 0, width, height), mode);
}

void DrawStructureInArea(CMolecule& molecule, CDC& dc, const CRect& area, const ViewMode& mode) {
    if (area.Width() <= 0 || area.Height() <= 0) {
        return;
    }
    dc.SetMapMode(molecule.GetMapMode());
    FillBackground(dc, area);
    if (molecule.GetNumAtoms() == 0) {
        return;
    }
    const CRect rect = LogicalDrawingRect(dc, area);
    switch (mode.kind) {
        case ViewMode::Kind::Structure:
            molecule.Draw(&dc, rect, kBackground);
            break;
        case ViewMode::Kind::Numbers:
            molecule.DrawWithNumbers(&dc, rect, kBackground);
            break;
        case ViewMode::Kind::Groups: {
            const long current = molecule.GetCurrentMethod();
            molecule.SetCurrentMethod(mode.method);
            molecule.DrawSelectionsAndGroups(&dc, rect, kBackground);
            molecule.SetCurrentMethod(current);
            break;
        }
    }
}

}  // namespace molstruct::studio
