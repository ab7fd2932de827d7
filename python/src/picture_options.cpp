#include "picture_options.h"

#include <pybind11/pybind11.h>

#include <utility>
#include <vector>

#include "group_snapshots.h"
#include "molstruct/platform/gdi_objects.h"
#include "molstruct/render/depiction.h"
#include "picture.h"

namespace molstruct::python {
namespace {

// The largest side of a picture, as the command line allows.
constexpr int kMaxSide = 10000;

cli::DrawStyle StyleNamed(const std::string& style) {
    if (style == "modern") {
        return cli::DrawStyle::kModern;
    }
    if (style == "classic") {
        return cli::DrawStyle::kClassic;
    }
    throw pybind11::value_error("style must be \"modern\" or \"classic\", not \"" + style + "\"");
}

// The library's drawing: the molecule, with user numbers, or its groups and selection.
void DrawClassic(CMolecule& molecule, CDC& dc, const PictureOptions& options) {
    const CRect rect = cli::DrawingRect(dc, molecule.GetMapMode(), options.draw);
    if (options.groups) {
        molecule.DrawSelectionsAndGroups(&dc, rect, options.draw.background);
    } else if (options.draw.numbers) {
        molecule.DrawWithNumbers(&dc, rect, options.draw.background);
    } else {
        molecule.Draw(&dc, rect, options.draw.background);
    }
}

// The current method's groups in the colours the library gives them, named, and the selected
// atoms.
std::vector<DepictionHighlight> GroupHighlights(CMolecule& molecule) {
    std::vector<DepictionHighlight> highlights;
    for (GroupSnapshot& group : GroupsOf(molecule, molecule.GetCurrentMethod())) {
        if (!group.color) {
            continue;
        }
        DepictionHighlight& highlight = highlights.emplace_back();
        highlight.atoms = std::move(group.atoms);
        highlight.color = *group.color;
        highlight.name = CString(std::move(group.name));
    }
    DepictionHighlight selection = SelectionHighlight(molecule);
    if (!selection.atoms.empty()) {
        highlights.push_back(std::move(selection));
    }
    return highlights;
}

void DrawModern(CMolecule& molecule, CDC& dc, const PictureOptions& options) {
    DepictionOptions modern;
    modern.background = options.draw.background;
    modern.fillBackground = false;
    modern.numbers =
        options.draw.numbers ? AtomNumberLabels::kUserNumbers : AtomNumberLabels::kNone;
    if (options.groups) {
        modern.highlights = GroupHighlights(molecule);
    }
    DrawDepiction(dc, molecule, cli::DrawingRect(dc, MM_TEXT, options.draw), modern);
}

}  // namespace

PictureOptions MakePictureOptions(int width, int height, int margin, bool numbers, bool groups,
                                  const std::string& background, const std::string& style) {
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
    options.draw.style = StyleNamed(style);
    options.groups = groups;
    if (!cli::ParseColor(background, options.draw.background)) {
        throw pybind11::value_error("background: not a colour: " + background);
    }
    return options;
}

void DrawMolecule(CMolecule& molecule, CDC& dc, const PictureOptions& options) {
    CBrush background(options.draw.background);
    const CRect whole(0, 0, options.draw.width, options.draw.height);
    dc.FillRect(&whole, &background);
    if (molecule.GetNumAtoms() == 0) {
        return;
    }
    if (options.draw.style == cli::DrawStyle::kClassic) {
        DrawClassic(molecule, dc, options);
    } else {
        DrawModern(molecule, dc, options);
    }
}

}  // namespace molstruct::python
