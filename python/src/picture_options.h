#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/dc.h"
#include "molstruct/render/picture_options.h"

namespace molstruct::python {

// What to_svg and to_png draw: the picture's frame with the style (modern or classic), and
// whether the groups of the current method and the selected atoms are shown.
struct PictureOptions {
    molstruct::PictureOptions draw;
    bool groups = false;
};

// Checks the values given from Python; raises ValueError for a bad size, colour, style, layout
// or hydrogens.
PictureOptions MakePictureOptions(const pybind11::int_& width, const pybind11::int_& height,
                                  const pybind11::int_& margin, bool numbers, bool groups,
                                  const std::string& background, const std::string& style,
                                  const std::string& layout, const std::string& hydrogens);

// Fills the surface with the background and draws the molecule in the chosen style.
void DrawMolecule(CMolecule& molecule, CDC& dc, const PictureOptions& options);

}  // namespace molstruct::python
