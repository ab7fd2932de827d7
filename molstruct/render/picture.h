#pragma once

#include <memory>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/cstring.h"
#include "molstruct/platform/dc.h"
#include "molstruct/platform/export.h"
#include "molstruct/render/picture_options.h"

namespace molstruct {

// One record to draw, with the name a sheet writes under it.
struct PictureRecord {
    std::unique_ptr<CMolecule> molecule;
    CString name;  // the record's first line
};

// What one picture shows: one record, or the records of a sheet in order.
struct PictureContent {
    std::vector<PictureRecord> records;
};

// The rectangle handed to the drawing call: the picture less the margin on every side, in the
// logical units of the molecule's mapping mode on dc (top >= bottom in the y-up modes).
MOLSTRUCT_API CRect DrawingRect(CDC& dc, int mapMode, const PictureOptions& options);

// Fills the whole surface with the background and draws the content: the first record in the
// classic drawing for the classic style, else the modern depiction of one record or a sheet.
MOLSTRUCT_API void DrawPicture(PictureContent& content, CDC& dc, const PictureOptions& options);

}  // namespace molstruct
