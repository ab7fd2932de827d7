#include "structure_drawing.h"

#include <algorithm>

#include "group_colors.h"
#include "molstruct/platform/numeric.h"
#include "molstruct/render/depiction.h"

namespace molstruct::studio {
namespace {

// The rectangle to draw into, in logical units of dc's mapping mode.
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

// The groups of a method as halos in the colours the library gives them. They go unnamed: the
// groups panel is their legend, and names beside crowded halos would cover each other.
std::vector<DepictionHighlight> GroupHighlights(CMolecule& molecule, long method) {
    Array<CString> names;
    molecule.GetFuncGroupsForMethod(static_cast<int>(method), names);
    const std::vector<std::optional<COLORREF>> colors =
        GroupColors(molecule, static_cast<int>(method));
    std::vector<DepictionHighlight> highlights;
    for (int group = 0; group < names.GetSize(); ++group) {
        Array<int> atoms;
        molecule.GetAtomsForFuncGroup(static_cast<int>(method), group, atoms);
        DepictionHighlight highlight;
        highlight.atoms.assign(atoms.begin(), atoms.end());
        if (const std::optional<COLORREF> color = colors[static_cast<size_t>(group)]) {
            highlight.color = *color;
        }
        highlights.push_back(std::move(highlight));
    }
    return highlights;
}

void DrawModern(CMolecule& molecule, CDC& dc, const CRect& area, const ViewMode& mode) {
    DepictionOptions options;
    options.background = kBackground;
    options.fillBackground = false;
    if (mode.kind == ViewMode::Kind::Numbers) {
        options.numbers = AtomNumberLabels::kUserNumbers;
    }
    if (mode.kind == ViewMode::Kind::Groups) {
        options.highlights = GroupHighlights(molecule, mode.method);
        DepictionHighlight selection = SelectionHighlight(molecule);
        if (!selection.atoms.empty()) {
            options.highlights.push_back(std::move(selection));
        }
    }
    dc.SetMapMode(MM_TEXT);
    DrawDepiction(dc, molecule, LogicalDrawingRect(dc, area), options);
}

void DrawClassic(CMolecule& molecule, CDC& dc, const CRect& area, const ViewMode& mode) {
    dc.SetMapMode(molecule.GetMapMode());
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

}  // namespace

void DrawStructure(CMolecule& molecule, CDC& dc, int width, int height, const ViewMode& mode,
                   DrawingStyle style) {
    DrawStructureInArea(molecule, dc, CRect(0, 0, width, height), mode, style);
}

void DrawStructureInArea(CMolecule& molecule, CDC& dc, const CRect& area, const ViewMode& mode,
                         DrawingStyle style) {
    if (area.Width() <= 0 || area.Height() <= 0) {
        return;
    }
    dc.SetMapMode(molecule.GetMapMode());
    FillBackground(dc, area);
    if (molecule.GetNumAtoms() == 0) {
        return;
    }
    if (style == DrawingStyle::Modern) {
        DrawModern(molecule, dc, area, mode);
    } else {
        DrawClassic(molecule, dc, area, mode);
    }
}

}  // namespace molstruct::studio
