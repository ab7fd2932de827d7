#pragma once

#include <memory>
#include <string>
#include <vector>

#include "draw_options.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/dc.h"

namespace molstruct::cli {

// The resolution of every picture: its size in pixels is its size at 96 dots per inch.
inline constexpr int kPictureDpi = 96;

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
CRect DrawingRect(CDC& dc, int mapMode, const DrawOptions& options);

// Fills the whole surface with the background and draws the content: the first record in the
// classic drawing for the classic style, else the modern depiction of one record or a sheet.
void DrawPicture(PictureContent& content, CDC& dc, const DrawOptions& options);

// Draws the content into the picture that options.output names, in options.format. False,
// with a one-line reason in error, when it cannot be written.
bool WritePicture(PictureContent& content, const DrawOptions& options, std::string& error);

// Writes bytes to path as ReplaceFile does: the old file stays whole when it fails; false
// with the system's reason in error.
bool WriteFileBytes(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace molstruct::cli
