#pragma once

#include "molstruct/model/molecule.h"
#include "molstruct/platform/color.h"
#include "molstruct/platform/dc.h"

namespace molstruct::studio {

// What a drawing of the structure shows: the plain structure, the atoms' user numbers, or the
// functional groups of one method.
struct ViewMode {
    enum class Kind { Structure, Numbers, Groups };
    Kind kind = Kind::Structure;
    long method = -1;  // for Groups

    bool operator==(const ViewMode&) const = default;
};

inline constexpr COLORREF kBackground = RGB(255, 255, 255);

// Paints the device area of width x height pixels of dc in the background colour and draws the
// molecule into it (with a small margin) through the molecule's own drawing operations. The
// molecule's current method is left as it was.
void DrawStructure(CMolecule& molecule, CDC& dc, int width, int height, const ViewMode& mode);
// The same into a part of the device area (device pixels), as a cell of a sheet.
void DrawStructureInArea(CMolecule& molecule, CDC& dc, const CRect& area, const ViewMode& mode);

}  // namespace molstruct::studio
