#include "molstruct/render/depiction_bonds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "molstruct/platform/numeric.h"

namespace molstruct {
namespace {

// Shares of the picture's median bond, the same for every bond of the picture.
constexpr double kDoubleOffset = 0.17;     // between the lines
constexpr double kInnerShortening = 0.11;  // at each end of an inner line, at most
constexpr double kWedgeHalfWidth = 0.12;   // at the wide end
constexpr double kAromaticCircle = 0.6;    // of the ring's mean radius

// One bond in the geometry of its drawing.
struct BondFrame {
    const SceneAtom* from;
    const SceneAtom* to;
    Vec2 a;  // the atoms' positions
    Vec2 b;
    Vec2 along;   // unit, from a to b
    Vec2 normal;  // unit, a quarter turn from along
    double length;
};

BondFrame FrameOf(const Scene& scene, const SceneBond& bond) {
    BondFrame frame{&scene.atoms[static_cast<std::size_t>(bond.from)],
                    &scene.atoms[static_cast<std::size_t>(bond.to)],
                    {},
                    {},
                    {},
                    {},
                    0};
    frame.a = frame.from->position;
    frame.b = frame.to->position;
    frame.along = Unit(frame.b - frame.a);
    frame.normal = Perpendicular(frame.along);
    frame.length = Length(frame.b - frame.a);
    return frame;
}

PixelBox Inflated(const PixelBox& box, double margin) {
    return {{box.min.x - margin, box.min.y - margin}, {box.max.x + margin, box.max.y + margin}};
}

// The segment from a to b less the parts inside the labels of the bond's atoms, and margin
// more around them.
bool ClipToLabels(const BondFrame& frame, Vec2& a, Vec2& b, double margin = 0) {
    if (frame.from->labelled && !ClipStartOutOfBox(a, b, Inflated(frame.from->symbolBox, margin))) {
        return false;
    }
    if (frame.to->labelled && !ClipStartOutOfBox(b, a, Inflated(frame.to->symbolBox, margin))) {
        return false;
    }
    return Dot(b - a, frame.along) > 0;
}

// A line from a to b in the colours of the two atoms, split at the bond's middle.
void TwoColourLine(const BondFrame& frame, Vec2 a, Vec2 b, double width, DepictionPainter& painter,
                   double margin = 0) {
    if (!ClipToLabels(frame, a, b, margin)) {
        return;
    }
    if (frame.from->color == frame.to->color) {
        painter.Line(a, b, frame.from->color, width);
        return;
    }
    // Where the perpendicular through the bond's middle crosses this line.
    const Vec2 middle = (frame.a + frame.b) * 0.5;
    const double ta = Dot(a - middle, frame.along);
    const double tb = Dot(b - middle, frame.along);
    if (ta >= 0) {
        painter.Line(a, b, frame.to->color, width);
    } else if (tb <= 0) {
        painter.Line(a, b, frame.from->color, width);
    } else {
        const Vec2 split = Lerp(a, b, -ta / (tb - ta));
        painter.Line(a, split, frame.from->color, width);
        painter.Line(split, b, frame.to->color, width);
    }
}

void DashedLine(const BondFrame& frame, Vec2 a, Vec2 b, double width, DepictionPainter& painter,
                double margin) {
    if (!ClipToLabels(frame, a, b, margin)) {
        return;
    }
    const double length = Length(b - a);
    const int dashes = std::clamp(TruncToInt(length / (3.5 * width)), 2, 12);
    const double step = 1.0 / (2 * dashes - 1);
    const Vec2 middle = (frame.a + frame.b) * 0.5;
    for (int k = 0; k < dashes; ++k) {
        const Vec2 start = Lerp(a, b, 2 * k * step);
        const Vec2 end = Lerp(a, b, (2 * k + 1) * step);
        const bool nearFrom = Dot((start + end) * 0.5 - middle, frame.along) < 0;
        painter.Line(start, end, nearFrom ? frame.from->color : frame.to->color, width);
    }
}

// The side (+1 along normal, -1 against it) where the inner line of a double bond goes, or 0
// for a line on each side of the bond's axis.
int InnerSide(const Scene& scene, const SceneBond& bond, const BondFrame& frame) {
    if (bond.ring >= 0) {
        const Vec2 centre = scene.ringCentres[static_cast<std::size_t>(bond.ring)];
        return Dot(centre - frame.a, frame.normal) >= 0 ? 1 : -1;
    }
    if (frame.from->neighbours.size() < 2 || frame.to->neighbours.size() < 2) {
        return 0;
    }
    int balance = 0;
    for (const SceneAtom* end : {frame.from, frame.to}) {
        for (const int neighbour : end->neighbours) {
            const Vec2 toNeighbour =
                scene.atoms[static_cast<std::size_t>(neighbour)].position - end->position;
            const double side = Dot(toNeighbour, frame.normal);
            if (std::abs(side) > 1e-6 * frame.length) {
                balance += side > 0 ? 1 : -1;
            }
        }
    }
    return balance > 0 ? 1 : (balance < 0 ? -1 : 0);
}

// The shortening of an inner line at each end: a share of the shorter of the bond and the
// median bond, so that a short bond keeps an inner line.
double InnerShortening(const Scene& scene, const BondFrame& frame) {
    return kInnerShortening * std::min(frame.length, scene.bondLength);
}

// A double bond of unknown geometry: its two lines cross at the bond's middle.
void CrossedDoubleBond(const Scene& scene, const BondFrame& frame, DepictionPainter& painter) {
    const Vec2 shift = frame.normal * (kDoubleOffset * scene.bondLength / 2);
    TwoColourLine(frame, frame.a + shift, frame.b - shift, scene.lineWidth, painter);
    TwoColourLine(frame, frame.a - shift, frame.b + shift, scene.lineWidth, painter);
}

void DoubleBond(const Scene& scene, const SceneBond& bond, const BondFrame& frame, bool dashed,
                DepictionPainter& painter) {
    const double width = scene.lineWidth;
    const double offset = kDoubleOffset * scene.bondLength;
    const int side = InnerSide(scene, bond, frame);
    if (side == 0 && !dashed) {
        const Vec2 shift = frame.normal * (offset / 2);
        TwoColourLine(frame, frame.a + shift, frame.b + shift, width, painter);
        TwoColourLine(frame, frame.a - shift, frame.b - shift, width, painter);
        return;
    }
    TwoColourLine(frame, frame.a, frame.b, width, painter);
    const Vec2 shift = frame.normal * (offset * (side == 0 ? 1 : side));
    const Vec2 shorten = frame.along * InnerShortening(scene, frame);
    const Vec2 a = frame.a + shift + shorten;
    const Vec2 b = frame.b + shift - shorten;
    // Inner lines keep further away from labels than the bond's own line.
    const double margin = InnerShortening(scene, frame);
    if (dashed) {
        DashedLine(frame, a, b, width, painter, margin);
    } else {
        TwoColourLine(frame, a, b, width, painter, margin);
    }
}

void TripleBond(const Scene& scene, const BondFrame& frame, DepictionPainter& painter) {
    const Vec2 shift = frame.normal * (kDoubleOffset * scene.bondLength);
    for (const double k : {0.0, 1.0, -1.0}) {
        TwoColourLine(frame, frame.a + shift * k, frame.b + shift * k, scene.lineWidth, painter);
    }
}

// The stretch of the bond between its labels, or false when the labels meet.
bool ClippedAxis(const BondFrame& frame, Vec2& a, Vec2& b) {
    a = frame.a;
    b = frame.b;
    return ClipToLabels(frame, a, b);
}

// Half the width of a wedge or hash at its wide end: a share of the median bond, at least a
// few lines.
double WedgeHalfWidth(const Scene& scene) {
    return std::max(kWedgeHalfWidth * scene.bondLength, 1.5 * scene.lineWidth);
}

void Wedge(const Scene& scene, const BondFrame& frame, DepictionPainter& painter) {
    Vec2 a;
    Vec2 b;
    if (!ClippedAxis(frame, a, b)) {
        return;
    }
    const double halfWidth = WedgeHalfWidth(scene);
    const Vec2 wide = frame.normal * halfWidth;
    if (frame.from->color == frame.to->color) {
        painter.FilledPolygon({a, b + wide, b - wide}, frame.from->color);
        return;
    }
    const Vec2 middle = (a + b) * 0.5;
    const Vec2 half = wide * 0.5;
    painter.FilledPolygon({a, middle + half, middle - half}, frame.from->color);
    painter.FilledPolygon({middle + half, b + wide, b - wide, middle - half}, frame.to->color);
}

void Hash(const Scene& scene, const BondFrame& frame, DepictionPainter& painter) {
    Vec2 a;
    Vec2 b;
    if (!ClippedAxis(frame, a, b)) {
        return;
    }
    const double length = Length(b - a);
    const double halfWidth = WedgeHalfWidth(scene);
    const int lines = std::clamp(TruncToInt(length / (2.6 * scene.lineWidth)), 3, 12);
    const double width = std::max(1.0, 0.8 * scene.lineWidth);
    for (int k = 0; k < lines; ++k) {
        const double t = (k + 0.5) / lines;
        const Vec2 centre = Lerp(a, b, t);
        const Vec2 half = frame.normal * std::max(0.5 * width, halfWidth * t);
        painter.Line(centre - half, centre + half, t < 0.5 ? frame.from->color : frame.to->color,
                     width);
    }
}

void Wavy(const Scene& scene, const BondFrame& frame, DepictionPainter& painter) {
    Vec2 a;
    Vec2 b;
    if (!ClippedAxis(frame, a, b)) {
        return;
    }
    const double length = Length(b - a);
    const double amplitude = 0.6 * WedgeHalfWidth(scene);
    const int halfWaves = std::clamp(TruncToInt(length / (2.5 * scene.lineWidth)), 4, 16);
    constexpr int kPointsPerHalfWave = 6;
    const int count = halfWaves * kPointsPerHalfWave;
    std::vector<Vec2> first;
    std::vector<Vec2> second;
    for (int k = 0; k <= count; ++k) {
        const double t = static_cast<double>(k) / count;
        const double wave = std::sin(t * halfWaves * 3.14159265358979323846);
        const Vec2 point = Lerp(a, b, t) + frame.normal * (amplitude * wave);
        if (2 * k <= count) {
            first.push_back(point);
        }
        if (2 * k >= count) {
            second.push_back(point);
        }
    }
    painter.Polyline(first, frame.from->color, scene.lineWidth);
    painter.Polyline(second, frame.to->color, scene.lineWidth);
}

void DrawBond(const Scene& scene, const SceneBond& bond, AromaticBondStyle aromatic,
              DepictionPainter& painter) {
    const BondFrame frame = FrameOf(scene, bond);
    if (frame.length < 1e-9) {
        return;
    }
    if (bond.order == 1) {
        switch (bond.stereo) {
            case StereoMark::kWedge:
                Wedge(scene, frame, painter);
                return;
            case StereoMark::kHash:
                Hash(scene, frame, painter);
                return;
            case StereoMark::kEither:
                Wavy(scene, frame, painter);
                return;
            case StereoMark::kEitherDouble:
            case StereoMark::kNone:
                break;
        }
    }
    const bool drawnAromatic = bond.order == kAromaticBondType ||
                               (bond.aromatic && aromatic != AromaticBondStyle::kAsWritten);
    if (drawnAromatic && aromatic == AromaticBondStyle::kRingCircle && bond.ring >= 0 &&
        scene.aromaticRings[static_cast<std::size_t>(bond.ring)]) {
        TwoColourLine(frame, frame.a, frame.b, scene.lineWidth, painter);
    } else if (drawnAromatic) {
        DoubleBond(scene, bond, frame, true, painter);
    } else if (bond.order == 2 && bond.stereo == StereoMark::kEitherDouble) {
        CrossedDoubleBond(scene, frame, painter);
    } else if (bond.order == 2) {
        DoubleBond(scene, bond, frame, false, painter);
    } else if (bond.order == 3) {
        TripleBond(scene, frame, painter);
    } else {
        TwoColourLine(frame, frame.a, frame.b, scene.lineWidth, painter);
    }
}

}  // namespace

bool ClipStartOutOfBox(Vec2& a, Vec2 b, const PixelBox& box) {
    if (!box.Contains(a)) {
        return true;
    }
    if (box.Contains(b)) {
        return false;
    }
    // The smallest t at which a + t (b - a) leaves the box.
    const Vec2 d = b - a;
    double t = 1;
    if (d.x > 0) {
        t = std::min(t, (box.max.x - a.x) / d.x);
    } else if (d.x < 0) {
        t = std::min(t, (box.min.x - a.x) / d.x);
    }
    if (d.y > 0) {
        t = std::min(t, (box.max.y - a.y) / d.y);
    } else if (d.y < 0) {
        t = std::min(t, (box.min.y - a.y) / d.y);
    }
    a = a + d * t;
    return true;
}

void DrawBonds(const Scene& scene, AromaticBondStyle aromatic, DepictionPainter& painter) {
    for (const SceneBond& bond : scene.bonds) {
        DrawBond(scene, bond, aromatic, painter);
    }
}

void DrawAromaticCircles(const Scene& scene, DepictionPainter& painter) {
    for (std::size_t r = 0; r < scene.rings.size(); ++r) {
        if (!scene.aromaticRings[r] || scene.rings[r].size() < 5 || scene.rings[r].size() > 7) {
            continue;
        }
        const Vec2 centre = scene.ringCentres[r];
        double radius = 0;
        for (const int atom : scene.rings[r]) {
            radius += Length(scene.atoms[static_cast<std::size_t>(atom)].position - centre);
        }
        radius /= static_cast<double>(scene.rings[r].size());
        painter.Ring(centre, kAromaticCircle * radius, scene.foreground, scene.lineWidth);
    }
}

}  // namespace molstruct
