#include "molstruct/render/depiction_placement.h"

#include <algorithm>
#include <cmath>

#include "molstruct/render/depiction_bonds.h"

namespace molstruct {
namespace {

// Shares of the picture's median bond: how far a bond's lines reach from its axis.
constexpr double kMultipleReach = 0.17;  // the second line of a double or triple bond
constexpr double kWedgeReach = 0.12;     // the wide end of a wedge or hash
constexpr double kOutsidePenalty = 2;    // per pixel beyond the frame

double StrokeHalfWidth(const Scene& scene, const SceneBond& bond) {
    double reach = 0;
    if (bond.order >= 2 || bond.aromatic) {
        reach = kMultipleReach * scene.bondLength;
    } else if (bond.stereo != StereoMark::kNone) {
        reach = kWedgeReach * scene.bondLength;
    }
    return reach + scene.lineWidth / 2;
}

double Beyond(const PixelBox& box, const PixelBox& frame) {
    return std::max(0.0, frame.min.x - box.min.x) + std::max(0.0, frame.min.y - box.min.y) +
           std::max(0.0, box.max.x - frame.max.x) + std::max(0.0, box.max.y - frame.max.y);
}

// One axis of MovedInside.
void MoveInside(double& low, double& high, double frameLow, double frameHigh) {
    const double size = high - low;
    if (size >= frameHigh - frameLow) {
        low = (frameLow + frameHigh - size) / 2;
    } else if (low < frameLow) {
        low = frameLow;
    } else if (high > frameHigh) {
        low = frameHigh - size;
    }
    high = low + size;
}

}  // namespace

bool SegmentCrossesBox(Vec2 a, Vec2 b, const PixelBox& box) {
    // Liang-Barsky: the part of the segment between the box's slabs on both axes.
    const Vec2 d = b - a;
    double enter = 0;
    double leave = 1;
    const double p[4] = {-d.x, d.x, -d.y, d.y};
    const double q[4] = {a.x - box.min.x, box.max.x - a.x, a.y - box.min.y, box.max.y - a.y};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] <= 0) {
                return false;
            }
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    return leave > enter;
}

PixelBox Grown(const PixelBox& box, double margin) {
    return {{box.min.x - margin, box.min.y - margin}, {box.max.x + margin, box.max.y + margin}};
}

PixelBox MovedInside(const PixelBox& box, const PixelBox& frame) {
    PixelBox moved = box;
    MoveInside(moved.min.x, moved.max.x, frame.min.x, frame.max.x);
    MoveInside(moved.min.y, moved.max.y, frame.min.y, frame.max.y);
    return moved;
}

Obstacles::Obstacles(const Scene& scene) : m_frame(scene.frame) {
    m_strokes.reserve(scene.bonds.size());
    for (const SceneBond& bond : scene.bonds) {
        const SceneAtom& from = scene.atoms[static_cast<std::size_t>(bond.from)];
        const SceneAtom& to = scene.atoms[static_cast<std::size_t>(bond.to)];
        Vec2 a = from.position;
        Vec2 b = to.position;
        // The lines stop at the labels, which count as boxes of their own.
        if ((from.labelled && !ClipStartOutOfBox(a, b, from.symbolBox)) ||
            (to.labelled && !ClipStartOutOfBox(b, a, to.symbolBox))) {
            continue;
        }
        m_strokes.push_back({a, b, StrokeHalfWidth(scene, bond)});
    }
    for (std::size_t i = 0; i < scene.atoms.size(); ++i) {
        if (scene.atoms[i].labelled) {
            m_boxes.push_back(scene.atoms[i].labelBox);
            m_boxOwners.push_back(static_cast<int>(i));
        }
    }
}

double Obstacles::Cost(const PixelBox& box, int ownAtom) const {
    double cost = kOutsidePenalty * Beyond(box, m_frame);
    for (const Stroke& stroke : m_strokes) {
        if (SegmentCrossesBox(stroke.a, stroke.b, Grown(box, stroke.halfWidth))) {
            cost += 1;
        }
    }
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if ((ownAtom < 0 || m_boxOwners[i] != ownAtom) && m_boxes[i].Overlaps(box)) {
            cost += 1;
        }
    }
    return cost;
}

}  // namespace molstruct
