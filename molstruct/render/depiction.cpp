// The modern depiction's entry points: one drawing pass in layers, halos first, then bonds,
// labels, numbers and group names.
#include "molstruct/render/depiction.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
        numbers.push_back(
            labels == AtomNumberLabels::kPositions ? i + 1 : molecule.GetAtomAt(i).GetUserNumber());
    }
    return numbers;
}

// How far the labels reach beyond the frame on each side, in pixels; 0 where they stay inside.
struct Overflow {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool Any() const {
        constexpr double kTolerance = 0.01;
        return left > kTolerance || top > kTolerance || right > kTolerance || bottom > kTolerance;
    }
};

void Include(const PixelBox& frame, const PixelBox& box, Overflow& overflow) {
    overflow.left = std::max(overflow.left, frame.min.x - box.min.x);
    overflow.top = std::max(overflow.top, frame.min.y - box.min.y);
    overflow.right = std::max(overflow.right, box.max.x - frame.max.x);
    overflow.bottom = std::max(overflow.bottom, box.max.y - frame.max.y);
}

Overflow LabelOverflow(const Scene& scene, const std::vector<PlacedNumber>& numbers) {
    Overflow overflow;
    for (const SceneAtom& atom : scene.atoms) {
        if (atom.labelled) {
            Include(scene.frame, atom.labelBox, overflow);
        }
    }
    for (const PlacedNumber& number : numbers) {
        Include(scene.frame, number.box, overflow);
    }
    return overflow;
}

// A fitted molecule whose edge labels (hydrogens, charges, atom numbers) reach out of the
// frame is placed again in a frame smaller by as much, a few times at most. Returns the atom
// numbers where they go.
std::vector<PlacedNumber> KeepLabelsInFrame(CMolecule& molecule, const DepictionOptions& options,
                                            const std::vector<int>& numberTexts, Scene& scene) {
    std::vector<PlacedNumber> numbers = PlaceAtomNumbers(scene, numberTexts);
    if (options.bondLength > 0 && std::isfinite(options.bondLength)) {
        return numbers;
    }
    constexpr int kAttempts = 3;
    PixelBox placement = scene.frame;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const Overflow overflow = LabelOverflow(scene, numbers);
        if (!overflow.Any()) {
            break;
        }
        // A pixel more than the overflow, as the labels' room shrinks with the placement.
        const auto inward = [](double by) { return by > 0 ? by + 1 : 0.0; };
        placement = {
            {placement.min.x + inward(overflow.left), placement.min.y + inward(overflow.top)},
            {placement.max.x - inward(overflow.right), placement.max.y - inward(overflow.bottom)}};
        if (placement.max.x - placement.min.x < 1 || placement.max.y - placement.min.y < 1) {
            break;
        }
        PlaceScene(molecule, placement, options, scene);
        LayoutLabels(scene);
        numbers = PlaceAtomNumbers(scene, numberTexts);
    }
    return numbers;
}

// The scene of the molecule in rect and the atom numbers where they go.
std::vector<PlacedNumber> Layout(CMolecule& molecule, const PixelBox& frame,
                                 const DepictionOptions& options, SceneWorkspace& workspace,
                                 Scene& scene) {
    BuildScene(molecule, frame, options, workspace, scene);
    LayoutLabels(scene);
    return KeepLabelsInFrame(molecule, options, AtomNumbers(molecule, options.numbers), scene);
}

}  // namespace

struct Depicter::Workspace {
    SceneWorkspace scene;
    Scene layout;
};

Depicter::Depicter() : m_workspace(std::make_unique<Workspace>()) {}

Depicter::~Depicter() = default;

DepictionMetrics Depicter::Measure(const CDC& dc, CMolecule& molecule, const CRect& rect,
                                   const DepictionOptions& options) {
    Layout(molecule, PixelFrame(dc, rect), options, m_workspace->scene, m_workspace->layout);
    const Scene& scene = m_workspace->layout;
    return {scene.bondLength, scene.fontSize, scene.lineWidth};
}

DepictionMetrics Depicter::Draw(CDC& dc, CMolecule& molecule, const CRect& rect,
                                const DepictionOptions& options) {
    // The frame in pixels before the painter sets the context up for pixels.
    const PixelBox frame = PixelFrame(dc, rect);
    DepictionPainter painter(dc);
    if (options.fillBackground) {
        painter.FillRect(frame.min, frame.max, options.background);
    }
    const std::vector<PlacedNumber> numbers =
        Layout(molecule, frame, options, m_workspace->scene, m_workspace->layout);
    const Scene& scene = m_workspace->layout;

    DrawHalos(scene, options.highlights, painter);
    DrawBonds(scene, options.aromatic, painter);
    if (options.aromatic == AromaticBondStyle::kRingCircle) {
        DrawAromaticCircles(scene, painter);
    }
    DrawLabels(scene, painter);
    DrawAtomNumbers(scene, numbers, painter);
    std::vector<PixelBox> occupied;
    occupied.reserve(numbers.size());
    for (const PlacedNumber& number : numbers) {
        occupied.push_back(number.box);
    }
    DrawHighlightNames(scene, options.highlights, std::move(occupied), painter);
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
