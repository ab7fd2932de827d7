#include "molstruct/render/depiction_highlights.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "molstruct/render/depiction_colors.h"
#include "molstruct/render/depiction_placement.h"

namespace molstruct {
namespace {

constexpr double kHaloRadius = 0.34;    // of the bond length, around each atom
constexpr double kBandHalfWidth = 0.6;  // of the halo radius, along each bond
constexpr int kArcPoints = 5;
constexpr double kPi = 3.14159265358979323846;

BYTE HaloAlpha(COLORREF background) {
    return RelativeLuminance(background) < 0.18 ? 120 : 90;
}

std::vector<bool> MemberFlags(const Scene& scene, const DepictionHighlight& highlight) {
    std::vector<bool> member(scene.atoms.size(), false);
    for (const int atom : highlight.atoms) {
        if (atom >= 0 && static_cast<std::size_t>(atom) < member.size()) {
            member[static_cast<std::size_t>(atom)] = true;
        }
    }
    return member;
}

double HaloRadius(const Scene& scene) {
    return std::max(kHaloRadius * scene.bondLength, 0.7 * scene.fontSize);
}

// The band along a bond between the halo discs of its atoms, its ends following the discs'
// circles so that band and discs do not overlap; empty when the discs meet.
std::vector<Vec2> BondBand(Vec2 a, Vec2 b, double radius) {
    const Vec2 along = Unit(b - a);
    const Vec2 normal = Perpendicular(along);
    const double halfWidth = kBandHalfWidth * radius;
    const double inset = std::sqrt(radius * radius - halfWidth * halfWidth);
    if (Length(b - a) <= 2 * inset) {
        return {};
    }
    const double reach = std::asin(halfWidth / radius);
    std::vector<Vec2> band;
    band.reserve(2 * kArcPoints + 2);
    for (int k = 0; k < kArcPoints; ++k) {
        const double angle = -reach + 2 * reach * k / (kArcPoints - 1);
        band.push_back(a + along * (radius * std::cos(angle)) +
                       normal * (radius * std::sin(angle)));
    }
    for (int k = 0; k < kArcPoints; ++k) {
        const double angle = reach - 2 * reach * k / (kArcPoints - 1);
        band.push_back(b - along * (radius * std::cos(angle)) +
                       normal * (radius * std::sin(angle)));
    }
    return band;
}

// The box of a name at the rectangle around its group, in direction, further out; moved into
// the frame where it would leave it.
PixelBox NameBox(const Scene& scene, const PixelBox& group, Vec2 direction, double further,
                 double width, double height) {
    const double clearance = HaloRadius(scene) + 0.2 * height;
    const Vec2 reach{(group.max.x - group.min.x) / 2 + clearance + further + width / 2,
                     (group.max.y - group.min.y) / 2 + clearance + further + height / 2};
    const double t =
        std::min(std::abs(direction.x) > 1e-9 ? reach.x / std::abs(direction.x) : 1e300,
                 std::abs(direction.y) > 1e-9 ? reach.y / std::abs(direction.y) : 1e300);
    const Vec2 centre = (group.min + group.max) * 0.5 + direction * t;
    return MovedInside({{centre.x - width / 2, centre.y - height / 2},
                        {centre.x + width / 2, centre.y + height / 2}},
                       scene.frame);
}

// The group's atoms' bounding box and the direction from the molecule's centre to it.
std::pair<PixelBox, double> GroupExtent(const Scene& scene, const std::vector<bool>& member) {
    PixelBox group{{1e300, 1e300}, {-1e300, -1e300}};
    Vec2 moleculeCentre;
    for (std::size_t i = 0; i < scene.atoms.size(); ++i) {
        const Vec2 p = scene.atoms[i].position;
        moleculeCentre = moleculeCentre + p;
        if (member[i]) {
            group.min = {std::min(group.min.x, p.x), std::min(group.min.y, p.y)};
            group.max = {std::max(group.max.x, p.x), std::max(group.max.y, p.y)};
        }
    }
    moleculeCentre = moleculeCentre * (1.0 / static_cast<double>(scene.atoms.size()));
    const Vec2 groupCentre = (group.min + group.max) * 0.5;
    const double start =
        Length(groupCentre - moleculeCentre) > 1e-6
            ? std::atan2(groupCentre.y - moleculeCentre.y, groupCentre.x - moleculeCentre.x)
            : -kPi / 2;
    return {group, start};
}

struct PlacedName {
    PixelBox box;
    double emHeight = 0;
};

// The name's box height at an em height.
double NameHeight(double em) {
    return LabelCapHeight(em) * 1.4;
}

// The first clear place of sixteen directions around the group, starting with the one away
// from the molecule's centre, at four distances; else the same at smaller sizes down to the
// scene's floor; where none is clear, the one that covers least. Always inside the frame.
PlacedName PlaceName(const Scene& scene, const std::vector<bool>& member, std::wstring_view name,
                     const Obstacles& obstacles) {
    const auto [group, start] = GroupExtent(scene, member);
    PlacedName best;
    double bestCost = 1e300;
    for (const double em : {scene.numberFontSize, 0.85 * scene.numberFontSize,
                            std::min(scene.minFontSize, scene.numberFontSize)}) {
        const double width = LabelTextWidth(name, em);
        const double height = NameHeight(em);
        for (const double further : {0.0, 1.5 * height, 3.5 * height, 6.0 * height}) {
            for (int k = 0; k < 16; ++k) {
                const double angle = start + (k % 2 == 0 ? 1 : -1) * ((k + 1) / 2) * kPi / 8;
                const PixelBox box = NameBox(scene, group, {std::cos(angle), std::sin(angle)},
                                             further, width, height);
                const double cost = obstacles.Cost(box);
                if (cost < bestCost) {
                    bestCost = cost;
                    best = {box, em};
                    if (cost == 0) {
                        return best;
                    }
                }
            }
        }
    }
    return best;
}

bool InsidePolygon(const std::vector<Vec2>& polygon, Vec2 point) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[j];
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

// under with color laid over it at alpha, as a translucent fill is drawn.
COLORREF Blended(COLORREF under, COLORREF color, BYTE alpha) {
    const double t = alpha / 255.0;
    const auto channel = [t](unsigned below, unsigned above) {
        return static_cast<unsigned>(std::lround(below + (static_cast<double>(above) - below) * t));
    };
    return RGB(channel(GetRValue(under), GetRValue(color)),
               channel(GetGValue(under), GetGValue(color)),
               channel(GetBValue(under), GetBValue(color)));
}

// The colour under a point: the background with every halo disc and band over it, blended in
// the order they are drawn.
COLORREF UnderlayAt(const Scene& scene, const std::vector<DepictionHighlight>& highlights,
                    Vec2 point) {
    const double radius = HaloRadius(scene);
    const BYTE alpha = HaloAlpha(scene.background);
    COLORREF under = scene.background;
    for (const DepictionHighlight& highlight : highlights) {
        const std::vector<bool> member = MemberFlags(scene, highlight);
        const COLORREF color = HaloColor(highlight.color, scene.background);
        for (std::size_t i = 0; i < scene.atoms.size(); ++i) {
            if (member[i] && Length(scene.atoms[i].position - point) <= radius) {
                under = Blended(under, color, alpha);
            }
        }
        for (const SceneBond& bond : scene.bonds) {
            const std::size_t from = static_cast<std::size_t>(bond.from);
            const std::size_t to = static_cast<std::size_t>(bond.to);
            if (member[from] && member[to]) {
                const std::vector<Vec2> band =
                    BondBand(scene.atoms[from].position, scene.atoms[to].position, radius);
                if (!band.empty() && InsidePolygon(band, point)) {
                    under = Blended(under, color, alpha);
                }
            }
        }
    }
    return under;
}

}  // namespace

std::vector<COLORREF> UnderlaysOf(const Scene& scene,
                                  const std::vector<DepictionHighlight>& highlights,
                                  const PixelBox& box) {
    std::vector<COLORREF> underlays;
    for (int i = 0; i <= 2; ++i) {
        for (int j = 0; j <= 2; ++j) {
            const Vec2 point{box.min.x + (box.max.x - box.min.x) * i / 2,
                             box.min.y + (box.max.y - box.min.y) * j / 2};
            const COLORREF under = UnderlayAt(scene, highlights, point);
            if (std::find(underlays.begin(), underlays.end(), under) == underlays.end()) {
                underlays.push_back(under);
            }
        }
    }
    return underlays;
}

void MakeLabelsReadable(const std::vector<DepictionHighlight>& highlights, Scene& scene) {
    for (SceneAtom& atom : scene.atoms) {
        if (!atom.labelled) {
            continue;
        }
        for (LabelRun& run : atom.runs) {
            const double halfCap = 0.5 * LabelCapHeight(run.emHeight);
            const PixelBox box{
                {run.left, run.capCentreY - halfCap},
                {run.left + LabelTextWidth(run.text, run.emHeight), run.capCentreY + halfCap}};
            run.color = WithContrastOnAll(run.color, scene.background,
                                          UnderlaysOf(scene, highlights, box), kLabelContrast);
        }
        atom.color =
            WithContrastOnAll(atom.color, scene.background,
                              UnderlaysOf(scene, highlights, atom.symbolBox), kLabelContrast);
    }
}

void DrawHalos(const Scene& scene, const std::vector<DepictionHighlight>& highlights,
               DepictionPainter& painter) {
    const double radius = HaloRadius(scene);
    const BYTE alpha = HaloAlpha(scene.background);
    for (const DepictionHighlight& highlight : highlights) {
        const std::vector<bool> member = MemberFlags(scene, highlight);
        const COLORREF color = HaloColor(highlight.color, scene.background);
        for (std::size_t i = 0; i < scene.atoms.size(); ++i) {
            if (member[i]) {
                painter.Disc(scene.atoms[i].position, radius, color, alpha);
            }
        }
        for (const SceneBond& bond : scene.bonds) {
            if (member[static_cast<std::size_t>(bond.from)] &&
                member[static_cast<std::size_t>(bond.to)]) {
                const std::vector<Vec2> band =
                    BondBand(scene.atoms[static_cast<std::size_t>(bond.from)].position,
                             scene.atoms[static_cast<std::size_t>(bond.to)].position, radius);
                if (!band.empty()) {
                    painter.FilledPolygon(band, color, alpha);
                }
            }
        }
    }
}

void DrawHighlightNames(const Scene& scene, const std::vector<DepictionHighlight>& highlights,
                        const std::vector<PixelBox>& occupied, DepictionPainter& painter) {
    if (scene.atoms.empty()) {
        return;
    }
    Obstacles obstacles(scene);
    for (const PixelBox& box : occupied) {
        obstacles.Add(box);
    }
    for (const DepictionHighlight& highlight : highlights) {
        const std::vector<bool> member = MemberFlags(scene, highlight);
        if (highlight.name.IsEmpty() ||
            std::find(member.begin(), member.end(), true) == member.end()) {
            continue;
        }
        const std::wstring_view name = highlight.name.View();
        const auto [box, em] = PlaceName(scene, member, name, obstacles);
        obstacles.Add(box);
        painter.SelectFont(em);
        painter.TextCentredOnCaps(
            name, box.min.x, (box.min.y + box.max.y) / 2,
            WithContrastOnAll(highlight.color, scene.background,
                              UnderlaysOf(scene, highlights, box), kLabelContrast));
    }
}

}  // namespace molstruct
