// The modern depiction's entry points: one drawing pass in layers, halos first, then bonds,
// labels, numbers and group names.
#include "molstruct/render/depiction.h"

#include <algorithm>
#include <cmath>

#include "molstruct/groups/functional_group_finder.h"
#include "molstruct/render/depiction_bonds.h"
#include "molstruct/render/depiction_highlights.h"
#include "molstruct/render/depiction_labels.h"
#include "molstruct/render/depiction_painter.h"
#include "molstruct/render/depiction_scene.h"

namespace molstruct {
namespace {

// Group colours that stay apart from each other and from the element colours' red and blue.
constexpr COLORREF kHighlightPalette[] = {
    RGB(255, 160, 0),  RGB(0, 170, 120),  RGB(170, 90, 220), RGB(230, 60, 140),
    RGB(40, 150, 230), RGB(150, 190, 20), RGB(200, 120, 60), RGB(0, 190, 200),
};

PixelBox PixelFrame(const CDC& dc, const CRect& rect) {
    Vec2 a;
    Vec2 b;
    DepictionPainter::ToPixels(dc, rect, a, b);
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

std::vector<int> AtomNumbers(CMolecule& molecule, AtomNumberLabels labels) {
    std::vector<int> numbers;
    if (labels == AtomNumberLabels::kNone) {
        return numbers;
    }
    numbers.reserve(static_cast<std::size_t>(std::max(0, molecule.GetNumAtoms())));
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        numbers.push_back(labels == AtomNumberLabels::kPositions
                              ? i + 1
                              : molecule.GetAtomAt(i).GetUserNumber());
    }
    return numbers;
}

}  // namespace

struct Depicter::Workspace {
    SceneWorkspace scene;
    Scene layout;
};

Depicter::Depicter() : m_workspace(std::make_unique<Workspace>()) {}

Depicter::~Depicter() = default;

DepictionMetrics Depicter::Draw(CDC& dc, CMolecule& molecule, const CRect& rect,
                                const DepictionOptions& options) {
    const PixelBox frame = PixelFrame(dc, rect);
    DepictionPainter painter(dc);
    if (options.fillBackground) {
        painter.FillRect(frame.min, frame.max, options.background);
    }
    Scene& scene = m_workspace->layout;
    BuildScene(molecule, frame, options, m_workspace->scene, scene);
    LayoutLabels(scene);

    DrawHalos(scene, options.highlights, painter);
    DrawBonds(scene, options.aromatic, painter);
    if (options.aromatic == AromaticBondStyle::kRingCircle) {
        DrawAromaticCircles(scene, painter);
    }
    DrawLabels(scene, painter);
    if (options.numbers != AtomNumberLabels::kNone) {
        DrawAtomNumbers(scene, AtomNumbers(molecule, options.numbers), painter);
    }
    DrawHighlightNames(scene, options.highlights, painter);
    return {scene.bondLength, scene.fontSize, scene.lineWidth};
}

DepictionMetrics DrawDepiction(CDC& dc, CMolecule& molecule, const CRect& rect,
                               const DepictionOptions& options) {
    Depicter depicter;
    return depicter.Draw(dc, molecule, rect, options);
}

std::vector<DepictionHighlight> DetectedGroupHighlights(CMolecule& molecule) {
    std::vector<DepictionHighlight> highlights;
    const std::vector<FunctionalGroup> groups = DetectFunctionalGroups(molecule);
    constexpr std::size_t kColors = sizeof kHighlightPalette / sizeof kHighlightPalette[0];
    for (std::size_t g = 0; g < groups.size(); ++g) {
        DepictionHighlight& highlight = highlights.emplace_back();
        highlight.atoms = groups[g].atoms;
        highlight.color = kHighlightPalette[g % kColors];
        highlight.name = groups[g].name.IsEmpty() ? groups[g].type : groups[g].name;
    }
    return highlights;
}

DepictionHighlight SelectionHighlight(CMolecule& molecule, COLORREF color) {
    DepictionHighlight highlight;
    highlight.color = color;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        if (molecule.GetAtomAt(i).IsSelected()) {
            highlight.atoms.push_back(i);
        }
    }
    return highlight;
}

}  // namespace molstruct
