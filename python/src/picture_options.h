#pragma once

#include <string>

#include "draw_options.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/dc.h"

namespace molstruct::python {

// What to_svg and to_png draw: the command line's picture options, and the groups of the
// current method with the selected atoms.
struct PictureOptions {
    cli::DrawOptions draw;
    bool groups = false;
};

// Checks the values given from Python; raises ValueError for a bad size or colour.
PictureOptions MakePictureOptions(int width, int height, int margin, bool numbers, bool groups,
                                  const std::string& background);

// Fills the surface with the background and draws the molecule in the library's drawing. The
// one place where another drawing style would be chosen.
void DrawMolecule(CMolecule& molecule, CDC& dc, const PictureOptions& options);

}  // namespace molstruct::python
