#include "picture_options.h"

#include <pybind11/pybind11.h>

#include "molstruct/platform/gdi_objects.h"
#include "picture.h"

namespace molstruct::python {
namespace {

// The largest side of a picture, as the command line allows.
constexpr int kMaxSide = 10000;

}  // namespace

PictureOptions MakePictureOptions(int width, int height, int margin, bool numbers, bool groups,
                                  const std::string& background) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        throw pybind11::value_error("width and height must be 1 to " + std::to_string(kMaxSide));
    }
    if (margin < 0 || 2 * margin >= width || 2 * margin >= height) {
        throw pybind11::value_error("margin must be at least 0 and leave room to draw");
    }
    PictureOptions options;
    options.draw.width = width;
    options.draw.height = height;
    options.draw.margin = margin;
    options.draw.numbers = numbers;
    options.groups = groups;
    if (!cli::ParseColor(background, options.draw.background)) {
        throw pybind11::value_error("background: not a colour: " + background);
    }
    return options;
}

void DrawMolecule(CMolecule& molecule, CDC& dc, const PictureOptions& options) {
    if (!options.groups) {
        cli::DrawPicture(molecule, dc, options.draw);
        return;
    }
    CBrush background(options.draw.background);
    const CRect whole(0, 0, options.draw.width, options.draw.height);
    dc.FillRect(&whole, &background);
    molecule.DrawSelectionsAndGroups(
        &dc, cli::DrawingRect(dc, molecule.GetMapMode(), options.draw), options.draw.background);
}

}  // namespace molstruct::python
