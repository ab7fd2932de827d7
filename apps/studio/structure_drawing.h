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

// How the structure is drawn: by the molecule's own drawing operations, as the library's
// dialogs draw it, or in the modern depiction style (element colours, wedges, halos).
enum class DrawingStyle { Classic, Modern };

inline constexpr COLORREF kBackground = RGB(255, 255, 255);

// Paints the device area of width x height pixels of dc in the background colour and draws the
// molecule into it (with a small margin) in the style. In the classic style the molecule's own
// drawing operations draw it; in the modern style the user numbers are written beside the
// atoms, and the groups of the method and the selected atoms lie on halos of their colours.
// The molecule's current method is left as it was.
void DrawStructure(CMolecule& molecule, CDC& dc, int width, int height, const ViewMode& mode,
                   DrawingStyle style = DrawingStyle::Classic);
// The same into a part of the device area (device pixels), as a cell of a sheet.
void DrawStructureInArea(CMolecule& molecule, CDC& dc, const CRect& area, const ViewMode& mode,
                         DrawingStyle style = DrawingStyle::Classic);

}  // namespace molstruct::studio
