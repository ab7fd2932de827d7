#include "structure_drawing.h"

#include <algorithm>

#include "molstruct/platform/numeric.h"

namespace molstruct::studio {
namespace {

// The rectangle to draw into, in logical units of the molecule's mapping mode (top >= bottom).
CRect LogicalDrawingRect(CDC& dc, int width, int height) {
    const int margin = TruncToInt(std::min(width, height) * 0.05);
    CRect rect(margin, margin, std::max(margin, width - margin), std::max(margin, height - margin));
    dc.DPtoLP(&rect);
    return rect;
}

void FillBackground(CDC& dc, int width, int height) {
    CRect all(0, 0, width, height);
    dc.DPtoLP(&all);
    CBrush brush(kBackground);
    dc.FillRect(&all, &brush);
}

}  // namespace

void DrawStructure(CMolecule& molecule, CDC& dc, int width, int height, const ViewMode& mode) {
    if (width <= 0 || height <= 0) {
        return;
    }
    dc.SetMapMode(molecule.GetMapMode());
    FillBackground(dc, width, height);
    if (molecule.GetNumAtoms() == 0) {
        return;
    }
    const CRect rect = LogicalDrawingRect(dc, width, height);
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
