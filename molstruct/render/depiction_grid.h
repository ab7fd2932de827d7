#pragma once
// A sheet of molecules in the modern style: a grid of cells, each with a molecule and its name
// underneath.
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/cstring.h"
#include "molstruct/platform/dc.h"
#include "molstruct/platform/export.h"
#include "molstruct/render/depiction.h"

namespace molstruct {

struct MOLSTRUCT_API DepictionGridEntry {
    CMolecule* molecule = nullptr;  // null leaves the cell empty
    CString name;
    std::vector<DepictionHighlight> highlights;  // replace the common options' highlights
    std::vector<int> hiddenAtoms = {};           // replace the common options' hidden atoms
};

// The cells of a grid of columns x rows over rect, row by row from the top left, in device
// pixels (left, top, right, bottom). Empty for a count below 1.
MOLSTRUCT_API std::vector<CRect> DepictionGridCells(const CDC& dc, const CRect& rect, int columns,
                                                    int rows);

// Draws entries[k] into cell k (at most columns x rows of them) with the common options; the
// background is filled once over rect when the options ask for it. rect is in the logical
// units of dc's current mapping mode, as for Depicter::Draw.
MOLSTRUCT_API void DrawDepictionGrid(CDC& dc, const std::vector<DepictionGridEntry>& entries,
                                     const CRect& rect, int columns, int rows,
                                     const DepictionOptions& options);

}  // namespace molstruct
