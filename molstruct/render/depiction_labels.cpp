#include "molstruct/render/depiction_labels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "molstruct/render/depiction_colors.h"

namespace molstruct {
namespace {

constexpr double kSymbolPadding = 0.12;  // of the em height, around the symbol's box
constexpr double kFreeSide = 0.6;        // a side is free when no bond is closer in direction
constexpr double kSteepBond = 0.17;      // cosine to the right of a bond 80 degrees from it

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

class LabelBuilder {
  public:
    LabelBuilder(const Scene& scene, SceneAtom& atom, const std::vector<Vec2>& ringCentres)
        : m_atom(atom),
          m_ringCentres(ringCentres),
          m_em(scene.fontSize),
          m_small(scene.smallFontSize),
          m_capHeight(LabelCapHeight(scene.fontSize)) {}

    void Build(const Scene& scene) {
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
        double chargeLeft = symbolRight;
        if (m_atom.hydrogens > 0) {
            m_atom.hydrogenSide = ChooseHydrogenSide(scene, m_atom, m_ringCentres);
            chargeLeft = AddHydrogens(symbolRight, leftEdge);
        }
        if (m_atom.charge != 0) {
            Add(ChargeLabel(m_atom.charge), chargeLeft, Superscript(), m_small);
            Extend(m_atom.symbolBox, RunBox(m_atom.runs.back()));
        }
        if (m_atom.radical != 0) {
            AddRadicalDots(scene);
        }
        m_atom.labelBox = m_atom.symbolBox;
        for (const LabelRun& run : m_atom.runs) {
            Extend(m_atom.labelBox, RunBox(run));
        }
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
    for (std::size_t i = 0; i < scene.atoms.size(); ++i) {
        SceneAtom& atom = scene.atoms[i];
        if (atom.labelled) {
            LabelBuilder(scene, atom, ringCentres[i]).Build(scene);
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
    const double em = scene.numberFontSize;
    const double capHeight = LabelCapHeight(em);
    for (std::size_t i = 0; i < scene.atoms.size() && i < numbers.size(); ++i) {
        const SceneAtom& atom = scene.atoms[i];
        PlacedNumber& number = placed.emplace_back();
        number.text = Digits(numbers[i]);
        const double width = LabelTextWidth(number.text, em);
        const Vec2 free = FreeDirection(scene, atom);
        const double clearance = atom.labelled
                                     ? 0.5 * std::max(atom.symbolBox.max.x - atom.symbolBox.min.x,
                                                      atom.symbolBox.max.y - atom.symbolBox.min.y)
                                     : 0.1 * scene.bondLength + scene.lineWidth;
        // The number's box touches the circle of the clearance from outside.
        const double reach = std::abs(free.x) * width / 2 + std::abs(free.y) * capHeight / 2;
        const Vec2 centre = atom.position + free * (clearance + reach + 0.15 * em);
        number.left = centre.x - width / 2;
        number.capCentreY = centre.y;
        const double halfHeight = 0.6 * capHeight;
        number.box = {{number.left, centre.y - halfHeight},
                      {number.left + width, centre.y + halfHeight}};
    }
    return placed;
}

void DrawAtomNumbers(const Scene& scene, const std::vector<PlacedNumber>& numbers,
                     DepictionPainter& painter) {
    if (numbers.empty()) {
        return;
    }
    const COLORREF color = WithContrast(RGB(90, 90, 90), scene.background, 4.5);
    painter.SelectFont(scene.numberFontSize);
    for (const PlacedNumber& number : numbers) {
        painter.TextCentredOnCaps(number.text, number.left, number.capCentreY, color);
    }
}

}  // namespace molstruct
