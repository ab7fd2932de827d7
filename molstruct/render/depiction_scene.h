#pragma once
// The geometry of one modern depiction in picture pixels: where the atoms go, what their
// labels say and how large they are, and how each bond is to be drawn. Built once per drawing,
// then drawn by the bond, label and highlight passes.
#include <string>
#include <vector>

#include "molstruct/chemistry/aromaticity.h"
#include "molstruct/model/stereo_mark.h"
#include "molstruct/render/depiction.h"
#include "molstruct/render/vec2.h"

namespace molstruct {

// Where the hydrogens of a label go, relative to its symbol.
enum class HydrogenSide { kRight, kLeft, kAbove, kBelow };

// An axis-aligned box in pixels.
struct PixelBox {
    Vec2 min;
    Vec2 max;
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool Overlaps(const PixelBox& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y &&
               other.min.y < max.y;
    }
};

// One piece of a label: text at a size and colour, its left end and the middle of its capital
// letters in pixels.
struct LabelRun {
    std::wstring text;
    double left = 0;
    double capCentreY = 0;
    double emHeight = 0;
    COLORREF color = 0;
};

struct SceneAtom {
    Vec2 position;
    std::wstring symbol;
    int atomicNumber = 0;
    int charge = 0;
    int radical = 0;
    int isotope = 0;
    int hydrogens = 0;  // written in the label
    bool labelled = false;
    COLORREF color = 0;
    std::vector<int> neighbours;  // atom indices, one per bond to a distinct atom
    HydrogenSide hydrogenSide = HydrogenSide::kRight;
    PixelBox symbolBox;  // where bonds stop; only for labelled atoms
    PixelBox labelBox;   // the whole label
    std::vector<LabelRun> runs;
    std::vector<Vec2> radicalDots;
    double radicalDotRadius = 0;
};

struct SceneBond {
    int from = -1;  // atom indices; the stereo atom is from
    int to = -1;
    int order = 1;
    StereoMark stereo = StereoMark::kNone;
    bool aromatic = false;
    int ring = -1;  // the ring whose centre its inner line faces, or -1
};

struct Scene {
    std::vector<SceneAtom> atoms;
    std::vector<SceneBond> bonds;
    std::vector<std::vector<int>> rings;  // symmetrized smallest rings, atom indices
    std::vector<Vec2> ringCentres;
    std::vector<bool> aromaticRings;
    PixelBox frame;  // the rectangle drawn into
    double bondLength = 0;
    double fontSize = 0;
    double smallFontSize = 0;  // hydrogen counts, charges, isotopes
    double numberFontSize = 0;
    double lineWidth = 0;
    COLORREF background = 0;
    COLORREF foreground = 0;
};

// The storage the scene is built in, kept between molecules.
struct SceneWorkspace {
    AromaticityPerceiver aromaticity;  // its rings are the scene's rings
};

// Lays the molecule out in frame: positions, sizes, colours, label contents, bond kinds.
void BuildScene(CMolecule& molecule, const PixelBox& frame, const DepictionOptions& options,
                SceneWorkspace& workspace, Scene& scene);

// Places the atoms of a built scene so that the molecule fits placement, a part of the scene's
// frame, and sets the sizes that follow from it; the labels are then to be laid out again.
void PlaceScene(CMolecule& molecule, const PixelBox& placement, const DepictionOptions& options,
                Scene& scene);

}  // namespace molstruct
