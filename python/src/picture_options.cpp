#include "picture_options.h"

#include <pybind11/pybind11.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "group_snapshots.h"
#include "molstruct/platform/gdi_objects.h"
#include "molstruct/render/depiction.h"
#include "molstruct/render/picture.h"
#include "molstruct/render/picture_molecule.h"

namespace molstruct::python {
namespace {

// The largest side of a picture, as the command line allows.
constexpr int kMaxSide = 10000;

// The value when it lies in [low, high]; none for any other, however large.
std::optional<int> IntWithin(const pybind11::int_& value, int low, int high) {
    int overflow = 0;
    const long long n = PyLong_AsLongLongAndOverflow(value.ptr(), &overflow);
    if (n == -1 && PyErr_Occurred() != nullptr) {
        throw pybind11::error_already_set();
    }
    if (overflow != 0 || n < low || n > high) {
        return std::nullopt;
    }
    return static_cast<int>(n);
}

DrawStyle StyleNamed(const std::string& style) {
    if (style == "modern") {
        return DrawStyle::kModern;
    }
    if (style == "classic") {
        return DrawStyle::kClassic;
    }
    throw pybind11::value_error("style must be \"modern\" or \"classic\", not \"" + style + "\"");
}

// The library's drawing: the molecule, with user numbers, or its groups and selection.
void DrawClassic(CMolecule& molecule, CDC& dc, const PictureOptions& options) {
    const CRect rect = DrawingRect(dc, molecule.GetMapMode(), options.draw);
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
    ModernMolecule prepared = PrepareModernMolecule(molecule, options.draw);
    modern.hiddenAtoms = std::move(prepared.hiddenAtoms);
    DrawDepiction(dc, *prepared.drawn, DrawingRect(dc, MM_TEXT, options.draw), modern);
}

}  // namespace

PictureOptions MakePictureOptions(const pybind11::int_& width, const pybind11::int_& height,
                                  const pybind11::int_& margin, bool numbers, bool groups,
                                  const std::string& background, const std::string& style,
                                  const std::string& layout, const std::string& hydrogens) {
    const std::optional<int> w = IntWithin(width, 1, kMaxSide);
    const std::optional<int> h = IntWithin(height, 1, kMaxSide);
    if (!w || !h) {
        throw pybind11::value_error("width and height must be 1 to " + std::to_string(kMaxSide));
    }
    // Twice the margin is less than either side.
    const std::optional<int> m = IntWithin(margin, 0, (std::min(*w, *h) - 1) / 2);
    if (!m) {
        throw pybind11::value_error("margin must be at least 0 and leave room to draw");
    }
    PictureOptions options;
    options.draw.width = *w;
    options.draw.height = *h;
    options.draw.margin = *m;
    options.draw.numbers = numbers;
    options.draw.style = StyleNamed(style);
    options.groups = groups;
    if (!ParseLayoutChoice(layout, options.draw.layout)) {
        throw pybind11::value_error("layout must be \"auto\", \"file\" or \"2d\", not \"" + layout +
                                    "\"");
    }
    if (!ParseHydrogenChoice(hydrogens, options.draw.hideHydrogens)) {
        throw pybind11::value_error("hydrogens must be \"keep\" or \"hide\", not \"" + hydrogens +
                                    "\"");
    }
    if (!ParseColor(background, options.draw.background)) {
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
    if (options.draw.style == DrawStyle::kClassic) {
        DrawClassic(molecule, dc, options);
    } else {
        DrawModern(molecule, dc, options);
    }
}

}  // namespace molstruct::python
