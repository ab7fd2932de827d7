#include "molstruct/render/depiction_labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "molstruct/render/depiction_colors.h"
#include "molstruct/render/depiction_highlights.h"
#include "molstruct/render/depiction_placement.h"

namespace molstruct {
namespace {

constexpr double kSymbolPadding = 0.12;  // of the em height, around the symbol's box
constexpr double kFreeSide = 0.6;        // a side is free when no bond is closer in direction
constexpr double kSteepBond = 0.17;      // cosine to the right of a bond 80 degrees from it
constexpr double kPi = 3.14159265358979323846;

constexpr std::array<HydrogenSide, 4> kSidesInOrder = {HydrogenSide::kRight, HydrogenSide::kLeft,
                                                       HydrogenSide::kBelow, HydrogenSide::kAbove};

constexpr std::array<HydrogenSide, 4> kRadicalSidesInOrder = {
    HydrogenSide::kAbove, HydrogenSide::kBelow, HydrogenSide::kRight, HydrogenSide::kLeft};

Vec2 SideDirection(HydrogenSide side) {
    switch (side) {
        case HydrogenSide::kRight:
            return {1, 0};
        case HydrogenSide::kLeft:
            return {-1, 0};
        case HydrogenSide::kBelow:
            return {0, 1};
        case HydrogenSide::kAbove:
            return {0, -1};
    }
    return {1, 0};
}

// How closely the atom's bonds point in direction: the largest cosine, -1 without bonds.
double Crowding(const Scene& scene, const SceneAtom& atom, Vec2 direction) {
    double most = -1;
    for (const int neighbour : atom.neighbours) {
        const Vec2 bond =
            Unit(scene.atoms[static_cast<std::size_t>(neighbour)].position - atom.position);
        most = std::max(most, Dot(bond, direction));
    }
    return most;
}

// Crowding that also counts the centres of the atom's rings as bonds: hydrogens never go
// inside a ring.
double SideCrowding(const Scene& scene, const SceneAtom& atom, const std::vector<Vec2>& ringCentres,
                    Vec2 direction) {
    double most = Crowding(scene, atom, direction);
    for (const Vec2 centre : ringCentres) {
        most = std::max(most, Dot(Unit(centre - atom.position), direction));
    }
    return most;
}

// Water, hydrogen sulfide, the hydrogen halides and their ions are written hydrogens first.
bool WritesHydrogensFirst(const SceneAtom& atom) {
    if (!atom.neighbours.empty()) {
        return false;
    }
    switch (atom.atomicNumber) {
        case 8:
        case 9:
        case 16:
        case 17:
        case 34:
        case 35:
        case 52:
        case 53:
        case 85:
            return true;
        default:
            return false;
    }
}

HydrogenSide ChooseHydrogenSide(const Scene& scene, const SceneAtom& atom,
                                const std::vector<Vec2>& ringCentres) {
    if (WritesHydrogensFirst(atom)) {
        return HydrogenSide::kLeft;
    }
    // An end atom writes its hydrogens on the side its bond does not leave from ("HO-" for a
    // bond to the right, even a steep one), as chemists write them.
    if (atom.neighbours.size() == 1) {
        const Vec2 bond =
            Unit(scene.atoms[static_cast<std::size_t>(atom.neighbours.front())].position -
                 atom.position);
        return bond.x > kSteepBond ? HydrogenSide::kLeft : HydrogenSide::kRight;
    }
    HydrogenSide best = HydrogenSide::kRight;
    double bestCrowding = 2;
    for (const HydrogenSide side : kSidesInOrder) {
        const double crowding = SideCrowding(scene, atom, ringCentres, SideDirection(side));
        if (crowding < kFreeSide) {
            return side;
        }
        if (crowding < bestCrowding) {
            bestCrowding = crowding;
            best = side;
        }
    }
    return best;
}

std::wstring Digits(int value) {
    return std::to_wstring(value);
}

void Extend(PixelBox& box, const PixelBox& other) {
    box.min = {std::min(box.min.x, other.min.x), std::min(box.min.y, other.min.y)};
    box.max = {std::max(box.max.x, other.max.x), std::max(box.max.y, other.max.y)};
}

PixelBox RunBox(const LabelRun& run) {
    const double halfCap = LabelCapHeight(run.emHeight) * 0.6;
    return {{run.left, run.capCentreY - halfCap},
            {run.left + LabelTextWidth(run.text, run.emHeight), run.capCentreY + halfCap}};
}

// Where a charge may go beside a label: right of the symbol and the hydrogens written after
// it, or left of everything written before it.
struct ChargeRoom {
    double right = 0;
    double left = 0;
};

class LabelBuilder {
  public:
    LabelBuilder(const Scene& scene, SceneAtom& atom, const std::vector<Vec2>& ringCentres)
        : m_atom(atom),
          m_ringCentres(ringCentres),
          m_em(scene.fontSize),
          m_small(scene.smallFontSize),
          m_capHeight(LabelCapHeight(scene.fontSize)) {}

    // The label without its charge, and where the charge may go.
    ChargeRoom Build(const Scene& scene) {
        m_atom.runs.clear();
        m_atom.radicalDots.clear();
        m_atom.hydrogenSide = HydrogenSide::kRight;
        const Vec2 p = m_atom.position;
        const double symbolWidth = LabelTextWidth(m_atom.symbol, m_em);
        const double symbolLeft = p.x - symbolWidth / 2;
        const double symbolRight = p.x + symbolWidth / 2;
        const double padding = kSymbolPadding * m_em;
        m_atom.symbolBox = {{symbolLeft - padding, p.y - m_capHeight / 2 - padding},
                            {symbolRight + padding, p.y + m_capHeight / 2 + padding}};
        Add(m_atom.symbol, symbolLeft, p.y, m_em);

        double leftEdge = symbolLeft;
        if (m_atom.isotope > 0) {
            const std::wstring mass = Digits(m_atom.isotope);
            leftEdge -= LabelTextWidth(mass, m_small);
            Add(mass, leftEdge, Superscript(), m_small);
            Extend(m_atom.symbolBox, RunBox(m_atom.runs.back()));
        }
        ChargeRoom room{symbolRight, leftEdge};
        if (m_atom.hydrogens > 0) {
            m_atom.hydrogenSide = ChooseHydrogenSide(scene, m_atom, m_ringCentres);
            room.right = AddHydrogens(symbolRight, leftEdge);
            if (m_atom.hydrogenSide == HydrogenSide::kLeft) {
                room.left = m_atom.runs[m_atom.runs.size() - (m_atom.hydrogens > 1 ? 2 : 1)].left;
            }
        }
        if (m_atom.radical != 0) {
            AddRadicalDots(scene);
        }
        m_atom.labelBox = m_atom.symbolBox;
        for (const LabelRun& run : m_atom.runs) {
            Extend(m_atom.labelBox, RunBox(run));
        }
        return room;
    }

  private:
    double Superscript() const { return m_atom.position.y - 0.6 * m_capHeight; }

    void Add(std::wstring text, double left, double capCentreY, double em) {
        m_atom.runs.push_back({std::move(text), left, capCentreY, em, m_atom.color});
    }

    // The hydrogens' runs; returns where a charge after them starts.
    double AddHydrogens(double symbolRight, double leftEdge) {
        const std::wstring count = m_atom.hydrogens > 1 ? Digits(m_atom.hydrogens) : L"";
        const double hWidth = LabelTextWidth(L"H", m_em);
        const double blockWidth = hWidth + LabelTextWidth(count, m_small);
        const Vec2 p = m_atom.position;
        double left = symbolRight;
        double capCentre = p.y;
        switch (m_atom.hydrogenSide) {
            case HydrogenSide::kRight:
                break;
            case HydrogenSide::kLeft:
                left = leftEdge - blockWidth;
                break;
            case HydrogenSide::kBelow:
                left = p.x - hWidth / 2;
                capCentre = p.y + 1.15 * m_em;
                break;
            case HydrogenSide::kAbove:
                left = p.x - hWidth / 2;
                capCentre = p.y - 1.15 * m_em;
                break;
        }
        Add(L"H", left, capCentre, m_em);
        if (!count.empty()) {
            Add(count, left + hWidth, capCentre + 0.45 * m_capHeight, m_small);
        }
        return m_atom.hydrogenSide == HydrogenSide::kRight ? left + blockWidth : symbolRight;
    }

    // The dots of the unpaired electrons, on the free side that the hydrogens leave.
    void AddRadicalDots(const Scene& scene) {
        const Vec2 p = m_atom.position;
        const double r = std::max(0.12 * m_em, 0.8 * scene.lineWidth);
        m_atom.radicalDotRadius = r;
        HydrogenSide side = HydrogenSide::kAbove;
        double leastCrowded = 2;
        for (const HydrogenSide candidate : kRadicalSidesInOrder) {
            if (m_atom.hydrogens > 0 && candidate == m_atom.hydrogenSide) {
                continue;
            }
            const double crowding = Crowding(scene, m_atom, SideDirection(candidate));
            if (crowding < leastCrowded - 1e-9) {
                leastCrowded = crowding;
                side = candidate;
            }
        }
        const Vec2 out = SideDirection(side);
        const Vec2 across = Perpendicular(out);
        const double reach = std::abs(out.x) * (m_atom.symbolBox.max.x - p.x) +
                             std::abs(out.y) * (m_capHeight / 2) + 1.6 * r;
        const Vec2 centre = p + out * reach;
        // A doublet (2) has one unpaired electron; singlet (1) and triplet (3) two.
        if (m_atom.radical == 2) {
            m_atom.radicalDots = {centre};
        } else {
            const double gap = 1.6 * r;
            m_atom.radicalDots = {centre - across * gap, centre + across * gap};
        }
        for (const Vec2 dot : m_atom.radicalDots) {
            Extend(m_atom.symbolBox, {{dot.x - r, dot.y - r}, {dot.x + r, dot.y + r}});
        }
    }

    SceneAtom& m_atom;
    const std::vector<Vec2>& m_ringCentres;
    double m_em;
    double m_small;
    double m_capHeight;
};

// The unit direction in which the atom's bonds leave the most room.
Vec2 FreeDirection(const Scene& scene, const SceneAtom& atom) {
    Vec2 sum;
    for (const int neighbour : atom.neighbours) {
        sum = sum + Unit(scene.atoms[static_cast<std::size_t>(neighbour)].position - atom.position);
    }
    Vec2 free = Unit(sum * -1.0);
    if (Length(free) == 0) {
        free = Unit(Vec2{1, -1});
        if (Crowding(scene, atom, free) > kFreeSide) {
            free = Unit(Vec2{-1, 1});
        }
    }
    if (atom.labelled && atom.hydrogens > 0 && Dot(free, SideDirection(atom.hydrogenSide)) > 0.5) {
        const Vec2 turned = Perpendicular(free);
        free = Crowding(scene, atom, turned) < Crowding(scene, atom, turned * -1.0) ? turned
                                                                                    : turned * -1.0;
    }
    return free;
}

constexpr double kNumberShrink = 0.85;  // each step down from the number size to the floor
constexpr int kDirections = 16;         // candidate sides around the atom
// Further out, of the bond length: a little without a leader line, then more with one.
constexpr double kNudge = 0.15;
constexpr double kLeaderSteps[] = {0.35, 0.7};

// A number at an em height whose box touches, from outside, the circle of clearance around
// the atom in direction, distance further out.
PlacedNumber NumberAt(const SceneAtom& atom, const std::wstring& text, double em, Vec2 direction,
                      double clearance, double further, bool leader) {
    PlacedNumber number;
    number.text = text;
    number.emHeight = em;
    const double width = LabelTextWidth(text, em);
    const double capHeight = LabelCapHeight(em);
    const double reach = std::abs(direction.x) * width / 2 + std::abs(direction.y) * capHeight / 2;
    const Vec2 centre = atom.position + direction * (clearance + reach + 0.15 * em + further);
    number.left = centre.x - width / 2;
    number.capCentreY = centre.y;
    const double halfHeight = 0.6 * capHeight;
    number.box = {{number.left, centre.y - halfHeight},
                  {number.left + width, centre.y + halfHeight}};
    if (leader) {
        number.leaderFrom = atom.position + direction * clearance;
        number.leaderTo = centre - direction * (reach + 0.1 * em + further);
        number.hasLeader = true;
    }
    return number;
}

// The em heights a number may take: its own, then smaller ones down to the scene's floor.
std::vector<double> NumberSizes(const Scene& scene) {
    std::vector<double> sizes = {scene.numberFontSize};
    while (sizes.back() * kNumberShrink >= scene.minFontSize - 1e-9 && sizes.size() < 4) {
        sizes.push_back(sizes.back() * kNumberShrink);
    }
    if (sizes.back() > scene.minFontSize + 1e-9) {
        sizes.push_back(scene.minFontSize);
    }
    return sizes;
}

// The place of an atom's number: beside the atom on the side its bonds leave free when that
// is clear of everything drawn, else the clear side nearest to it, else the same smaller, else
// a little further out, else further still with a leader line; where nothing is clear, the place
// that covers least.
PlacedNumber NumberPlace(const Scene& scene, const SceneAtom& atom, const std::wstring& text,
                         const Obstacles& obstacles) {
    const Vec2 free = FreeDirection(scene, atom);
    const double clearance = atom.labelled
                                 ? 0.5 * std::max(atom.symbolBox.max.x - atom.symbolBox.min.x,
                                                  atom.symbolBox.max.y - atom.symbolBox.min.y)
                                 : 0.1 * scene.bondLength + scene.lineWidth;
    // Directions turned from the free one by 0, +1, -1, +2, -2, ... sixteenths of a turn.
    std::vector<Vec2> directions;
    directions.reserve(kDirections);
    for (int k = 0; k < kDirections; ++k) {
        const double turn = ((k + 1) / 2) * (k % 2 == 0 ? -1.0 : 1.0) * 2 * kPi / kDirections;
        directions.push_back({free.x * std::cos(turn) - free.y * std::sin(turn),
                              free.x * std::sin(turn) + free.y * std::cos(turn)});
    }
    PlacedNumber best;
    double bestCost = 1e300;
    const auto tryPlace = [&](double em, double further, bool leader) {
        for (const Vec2 direction : directions) {
            PlacedNumber candidate =
                NumberAt(atom, text, em, direction, clearance, further, leader);
            const double cost = obstacles.Cost(candidate.box);
            if (cost < bestCost) {
                bestCost = cost;
                best = std::move(candidate);
                if (cost == 0) {
                    return true;
                }
            }
        }
        return false;
    };
    const std::vector<double> sizes = NumberSizes(scene);
    for (const double em : sizes) {
        if (tryPlace(em, 0, false)) {
            return best;
        }
    }
    if (tryPlace(sizes.back(), kNudge * scene.bondLength, false)) {
        return best;
    }
    for (const double step : kLeaderSteps) {
        if (tryPlace(sizes.front(), step * scene.bondLength, true)) {
            return best;
        }
    }
    return best;
}

// The charge's run on the left or the right of the label, its caps centred at capCentreY.
LabelRun ChargeRun(const SceneAtom& atom, const std::wstring& text, double em, double capCentreY,
                   const ChargeRoom& room, bool onLeft) {
    const double left = onLeft ? room.left - LabelTextWidth(text, em) : room.right;
    return {text, left, capCentreY, em, atom.color};
}

// Whether box runs into the atom's own label: its runs and radical dots.
bool OnOwnLabel(const SceneAtom& atom, const PixelBox& box) {
    for (const LabelRun& run : atom.runs) {
        if (RunBox(run).Overlaps(box)) {
            return true;
        }
    }
    const double r = atom.radicalDotRadius;
    for (const Vec2 dot : atom.radicalDots) {
        if (PixelBox{{dot.x - r, dot.y - r}, {dot.x + r, dot.y + r}}.Overlaps(box)) {
            return true;
        }
    }
    return false;
}

// The charge sizes to try: the small label size, then smaller down to the scene's floor.
std::vector<double> ChargeSizes(const Scene& scene) {
    std::vector<double> sizes = {scene.smallFontSize};
    const double floor = std::min(scene.minFontSize, scene.smallFontSize);
    while (sizes.size() < 3 && sizes.back() * kNumberShrink >= floor - 1e-9) {
        sizes.push_back(sizes.back() * kNumberShrink);
    }
    return sizes;
}

// How far from the atom a ray in direction leaves box, which holds the atom.
double ExitDistance(Vec2 from, Vec2 direction, const PixelBox& box) {
    double t = 1e300;
    if (direction.x > 1e-9) {
        t = std::min(t, (box.max.x - from.x) / direction.x);
    } else if (direction.x < -1e-9) {
        t = std::min(t, (box.min.x - from.x) / direction.x);
    }
    if (direction.y > 1e-9) {
        t = std::min(t, (box.max.y - from.y) / direction.y);
    } else if (direction.y < -1e-9) {
        t = std::min(t, (box.min.y - from.y) / direction.y);
    }
    return std::max(0.0, t);
}

// The charge's run in direction from the atom, just outside the label.
LabelRun ChargeAround(const SceneAtom& atom, const std::wstring& text, double em, Vec2 direction,
                      double further) {
    const double width = LabelTextWidth(text, em);
    const double halfHeight = 0.6 * LabelCapHeight(em);
    const double reach = std::abs(direction.x) * width / 2 + std::abs(direction.y) * halfHeight;
    const Vec2 centre =
        atom.position + direction * (ExitDistance(atom.position, direction, atom.labelBox) + reach +
                                     0.1 * em + further);
    return {text, centre.x - width / 2, centre.y, em, atom.color};
}

// The places of a charge at a size, in the order tried: the upper right of the label, its upper
// left, then all around the label from the upper right on, close and a little further out.
std::vector<LabelRun> ChargeCandidates(const Scene& scene, const SceneAtom& atom,
                                       const ChargeRoom& room, double em) {
    const std::wstring text = ChargeLabel(atom.charge);
    const double cap = LabelCapHeight(scene.fontSize);
    const double up = atom.position.y - 0.6 * cap;
    std::vector<LabelRun> candidates = {ChargeRun(atom, text, em, up, room, false),
                                        ChargeRun(atom, text, em, up, room, true)};
    for (const double further : {0.0, 0.4 * em}) {
        for (int k = 0; k < kDirections; ++k) {
            const double angle =
                -kPi / 4 + ((k + 1) / 2) * (k % 2 == 0 ? -1.0 : 1.0) * 2 * kPi / kDirections;
            candidates.push_back(
                ChargeAround(atom, text, em, {std::cos(angle), std::sin(angle)}, further));
        }
    }
    return candidates;
}

// Sets the atom's charge by its label where it covers no bond line, other label or text: at
// the upper right by convention, else the first clear place of the others, else smaller. Where
// none is clear, the conventional place, and the atom's bonds stop short of it.
void PlaceCharge(const Scene& scene, int index, const ChargeRoom& room, Obstacles& obstacles,
                 SceneAtom& atom) {
    std::optional<LabelRun> chosen;
    for (const double em : ChargeSizes(scene)) {
        for (LabelRun& candidate : ChargeCandidates(scene, atom, room, em)) {
            const PixelBox box = RunBox(candidate);
            if (!OnOwnLabel(atom, box) && obstacles.Cost(Grown(box, scene.lineWidth), index) == 0) {
                chosen = std::move(candidate);
                break;
            }
        }
        if (chosen) {
            break;
        }
    }
    const bool clear = chosen.has_value();
    if (!clear) {
        chosen = ChargeCandidates(scene, atom, room, scene.smallFontSize).front();
    }
    const PixelBox box = RunBox(*chosen);
    atom.runs.push_back(std::move(*chosen));
    Extend(atom.labelBox, box);
    if (!clear) {
        Extend(atom.symbolBox, box);
    }
    obstacles.Add(box);
}

}  // namespace

std::wstring ChargeLabel(int charge) {
    if (charge == 0) {
        return std::wstring();
    }
    const std::int64_t magnitude = charge < 0 ? -std::int64_t{charge} : charge;
    std::wstring text = magnitude == 1 ? std::wstring() : std::to_wstring(magnitude);
    text += charge > 0 ? L'+' : L'\u2212';
    return text;
}

void LayoutLabels(Scene& scene) {
    std::vector<std::vector<Vec2>> ringCentres(scene.atoms.size());
    for (std::size_t r = 0; r < scene.rings.size() && r < scene.ringCentres.size(); ++r) {
        for (const int atom : scene.rings[r]) {
            ringCentres[static_cast<std::size_t>(atom)].push_back(scene.ringCentres[r]);
        }
    }
    std::vector<ChargeRoom> rooms(scene.atoms.size());
    for (std::size_t i = 0; i < scene.atoms.size(); ++i) {
        SceneAtom& atom = scene.atoms[i];
        if (atom.labelled) {
            rooms[i] = LabelBuilder(scene, atom, ringCentres[i]).Build(scene);
        }
    }
    // Charges go where the bonds, drawn up to the labels without them, leave room.
    Obstacles obstacles(scene);
    for (std::size_t i = 0; i < scene.atoms.size(); ++i) {
        SceneAtom& atom = scene.atoms[i];
        if (atom.labelled && atom.charge != 0) {
            PlaceCharge(scene, static_cast<int>(i), rooms[i], obstacles, atom);
        }
    }
}

void DrawLabels(const Scene& scene, DepictionPainter& painter) {
    for (const SceneAtom& atom : scene.atoms) {
        for (const LabelRun& run : atom.runs) {
            painter.SelectFont(run.emHeight);
            painter.TextCentredOnCaps(run.text, run.left, run.capCentreY, run.color);
        }
        for (const Vec2 dot : atom.radicalDots) {
            painter.Disc(dot, atom.radicalDotRadius, atom.color);
        }
    }
}

std::vector<PlacedNumber> PlaceAtomNumbers(const Scene& scene, const std::vector<int>& numbers) {
    std::vector<PlacedNumber> placed;
    Obstacles obstacles(scene);
    for (std::size_t i = 0; i < scene.atoms.size() && i < numbers.size(); ++i) {
        PlacedNumber number = NumberPlace(scene, scene.atoms[i], Digits(numbers[i]), obstacles);
        obstacles.Add(number.box);
        placed.push_back(std::move(number));
    }
    return placed;
}

void DrawAtomNumbers(const Scene& scene, const std::vector<PlacedNumber>& numbers,
                     const std::vector<DepictionHighlight>& highlights, DepictionPainter& painter) {
    if (numbers.empty()) {
        return;
    }
    const COLORREF color = WithContrast(RGB(90, 90, 90), scene.background, kLabelContrast);
    for (const PlacedNumber& number : numbers) {
        if (number.hasLeader) {
            painter.Line(number.leaderFrom, number.leaderTo, color, 0.5 * scene.lineWidth);
        }
    }
    for (const PlacedNumber& number : numbers) {
        painter.SelectFont(number.emHeight);
        painter.TextCentredOnCaps(
            number.text, number.left, number.capCentreY,
            WithContrastOnAll(color, scene.background, UnderlaysOf(scene, highlights, number.box),
                              kLabelContrast));
    }
}

}  // namespace molstruct
