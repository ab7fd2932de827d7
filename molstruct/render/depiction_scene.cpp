#include "molstruct/render/depiction_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "molstruct/chemistry/atom_fields.h"
#include "molstruct/model/periodic_table.h"
#include "molstruct/render/depiction_colors.h"

namespace molstruct {
namespace {

constexpr double kMinFontFraction = 0.033;  // of the frame's shorter side
constexpr double kAbsoluteMinFont = 7.0;    // pixels
constexpr double kMaxFontFraction = 0.085;  // of the frame's shorter side
constexpr double kFontPerBond = 0.6;        // label em per bond length
constexpr double kMaxBondFraction = 0.28;   // longest fitted bond, of the shorter side
constexpr double kLineWidthPerBond = 0.06;
constexpr double kMinContrast = 3.0;  // labels and lines against the background

double ShorterSide(const PixelBox& frame) {
    return std::max(1.0, std::min(frame.max.x - frame.min.x, frame.max.y - frame.min.y));
}

bool ValidBondAtoms(int from, int to, int atomCount) {
    return from >= 0 && to >= 0 && from < atomCount && to < atomCount && from != to;
}

// Molecule coordinates with y turned downward, finite.
Vec2 MoleculePoint(CMolecule& molecule, int index) {
    const Atom& atom = molecule.GetAtomAt(index);
    const double x = std::isfinite(atom.GetX()) ? atom.GetX() : 0.0;
    const double y = std::isfinite(atom.GetY()) ? atom.GetY() : 0.0;
    return {x, -y};
}

double MedianBondLength(const std::vector<Vec2>& points, const Scene& scene) {
    std::vector<double> lengths;
    lengths.reserve(scene.bonds.size());
    for (const SceneBond& bond : scene.bonds) {
        const double length = Length(points[static_cast<std::size_t>(bond.to)] -
                                     points[static_cast<std::size_t>(bond.from)]);
        if (length > 1e-6 && std::isfinite(length)) {
            lengths.push_back(length);
        }
    }
    if (lengths.empty()) {
        return 1.0;
    }
    const auto middle = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
    std::nth_element(lengths.begin(), middle, lengths.end());
    return *middle;
}

// Per atom, when some are hidden: -1 for a drawn atom, else the atom whose place a hidden one
// takes (a drawn atom bonded to it, or itself). Empty when none is hidden.
std::vector<int> HiddenAnchors(CMolecule& molecule, const DepictionOptions& options) {
    const int atomCount = std::max(0, molecule.GetNumAtoms());
    std::vector<int> anchors;
    if (options.hiddenAtoms.empty()) {
        return anchors;
    }
    anchors.assign(static_cast<std::size_t>(atomCount), -1);
    for (const int atom : options.hiddenAtoms) {
        if (atom >= 0 && atom < atomCount) {
            anchors[static_cast<std::size_t>(atom)] = atom;
        }
    }
    for (int i = 0; i < molecule.GetNumBonds(); ++i) {
        const Bond& bond = molecule.GetBondAt(i);
        const int a = bond.GetAtom1() - 1;
        const int b = bond.GetAtom2() - 1;
        if (!ValidBondAtoms(a, b, atomCount)) {
            continue;
        }
        for (const auto& [hidden, other] : {std::pair{a, b}, {b, a}}) {
            int& anchor = anchors[static_cast<std::size_t>(hidden)];
            if (anchor == hidden && anchors[static_cast<std::size_t>(other)] < 0) {
                anchor = other;
            }
        }
    }
    return anchors;
}

bool IsHidden(const std::vector<int>& anchors, int atom) {
    return !anchors.empty() && anchors[static_cast<std::size_t>(atom)] >= 0;
}

void ReadBonds(CMolecule& molecule, const AromaticityFlags& aromaticity,
               const std::vector<int>& anchors, Scene& scene) {
    const int atomCount = molecule.GetNumAtoms();
    for (int i = 0; i < molecule.GetNumBonds(); ++i) {
        const Bond& bond = molecule.GetBondAt(i);
        const int from = bond.GetAtom1() - 1;
        const int to = bond.GetAtom2() - 1;
        if (!ValidBondAtoms(from, to, atomCount) || IsHidden(anchors, from) ||
            IsHidden(anchors, to)) {
            continue;
        }
        SceneBond& added = scene.bonds.emplace_back();
        added.from = from;
        added.to = to;
        added.order = bond.GetOrder();
        const auto index = static_cast<std::size_t>(i);
        added.stereo = BondStereo(bond);
        added.aromatic = bond.GetOrder() == kAromaticBondType ||
                         (index < aromaticity.bonds.size() && aromaticity.bonds[index]);
        std::vector<int>& fromNeighbours = scene.atoms[static_cast<std::size_t>(from)].neighbours;
        if (std::find(fromNeighbours.begin(), fromNeighbours.end(), to) == fromNeighbours.end()) {
            fromNeighbours.push_back(to);
            scene.atoms[static_cast<std::size_t>(to)].neighbours.push_back(from);
        }
    }
}

// The pixels per molecule unit and the molecule point that lands on the frame's centre.
double ChooseScale(const std::vector<Vec2>& points, double medianBond,
                   const DepictionOptions& options, const PixelBox& frame, Vec2& centre) {
    Vec2 low{0, 0};
    Vec2 high{0, 0};
    if (!points.empty()) {
        low = high = points.front();
        for (const Vec2 point : points) {
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
    }
    centre = (low + high) * 0.5;
    if (options.bondLength > 0 && std::isfinite(options.bondLength)) {
        return options.bondLength / medianBond;
    }
    const double side = ShorterSide(frame);
    // Room for the labels at the edges: about one label on every side.
    const double padding = std::max(kMinFontFraction * side * 1.2, 0.04 * side);
    const double width = std::max(1.0, frame.max.x - frame.min.x - 2 * padding);
    const double height = std::max(1.0, frame.max.y - frame.min.y - 2 * padding);
    const double longestBond = kMaxBondFraction * side;
    double scale = longestBond / medianBond;
    if (high.x - low.x > 1e-9) {
        scale = std::min(scale, width / (high.x - low.x));
    }
    if (high.y - low.y > 1e-9) {
        scale = std::min(scale, height / (high.y - low.y));
    }
    return std::isfinite(scale) && scale > 0 ? scale : 1.0;
}

void SetSizes(const DepictionOptions& options, Scene& scene) {
    const double side = ShorterSide(scene.frame);
    const double floor = options.minFontSize > 0 && std::isfinite(options.minFontSize)
                             ? options.minFontSize
                             : std::max(kAbsoluteMinFont, kMinFontFraction * side);
    const double cap = std::max(floor, kMaxFontFraction * side);
    scene.fontSize = std::clamp(kFontPerBond * scene.bondLength, floor, cap);
    scene.smallFontSize = std::max(floor, 0.75 * scene.fontSize);
    scene.numberFontSize = std::max(floor, 0.65 * scene.fontSize);
    scene.lineWidth = std::clamp(kLineWidthPerBond * scene.bondLength, std::max(1.0, side / 400),
                                 std::max(1.0, side / 100));
}

bool NeedsCarbonLabel(const SceneAtom& atom) {
    return atom.neighbours.empty() || atom.charge != 0 || atom.radical != 0 || atom.isotope != 0;
}

// The bonds at each atom while there are at most two of them: their indices, -1 where there
// are none, and how many there are.
struct TwoBonds {
    std::array<int, 2> bonds{-1, -1};
    int count = 0;
};

std::vector<TwoBonds> BondsOfAtoms(const Scene& scene) {
    std::vector<TwoBonds> at(scene.atoms.size());
    for (std::size_t b = 0; b < scene.bonds.size(); ++b) {
        for (const int atom : {scene.bonds[b].from, scene.bonds[b].to}) {
            TwoBonds& own = at[static_cast<std::size_t>(atom)];
            if (own.count < 2) {
                own.bonds[static_cast<std::size_t>(own.count)] = static_cast<int>(b);
            }
            ++own.count;
        }
    }
    return at;
}

bool DrawnAlike(const SceneBond& first, const SceneBond& second) {
    return first.order == second.order && first.aromatic == second.aromatic &&
           first.stereo == second.stereo;
}

// A carbon between two double bonds (allenes, ketenes, CO2, isocyanates), or one whose two
// bonds, drawn alike, continue each other in a straight line, would vanish into one long line.
bool IsHiddenCentre(CMolecule& molecule, const Scene& scene, const TwoBonds& own, int index) {
    if (own.count != 2 || scene.atoms[static_cast<std::size_t>(index)].neighbours.size() != 2) {
        return false;
    }
    const SceneBond& first = scene.bonds[static_cast<std::size_t>(own.bonds[0])];
    const SceneBond& second = scene.bonds[static_cast<std::size_t>(own.bonds[1])];
    if (first.order == 2 && second.order == 2) {
        return true;
    }
    if (!DrawnAlike(first, second)) {
        return false;
    }
    constexpr double kStraight = -0.985;  // cosine of 170 degrees
    const Vec2 centre = MoleculePoint(molecule, index);
    const auto direction = [&](const SceneBond& bond) {
        return Unit(MoleculePoint(molecule, bond.from == index ? bond.to : bond.from) - centre);
    };
    return Dot(direction(first), direction(second)) < kStraight;
}

// Twice the sum of the bond orders at each atom (an aromatic bond counts 1.5).
std::vector<int> HalfBondOrderSums(const Scene& scene) {
    std::vector<int> sums(scene.atoms.size(), 0);
    for (const SceneBond& bond : scene.bonds) {
        const int half = bond.order == kAromaticBondType ? 3 : 2 * std::clamp(bond.order, 0, 3);
        sums[static_cast<std::size_t>(bond.from)] += half;
        sums[static_cast<std::size_t>(bond.to)] += half;
    }
    return sums;
}

// The hydrogens of a label: what a written valence leaves after the bonds, else the count the
// molecule computed.
int LabelHydrogens(const Atom& source, int writtenValence, int halfBondSum) {
    if (writtenValence >= 0) {
        return std::max(0, writtenValence - halfBondSum / 2);
    }
    return std::max(0, static_cast<int>(source.GetNumHydrogens()));
}

// Per atom, the hidden hydrogens that stand at it.
std::vector<int> HiddenHydrogens(CMolecule& molecule, const std::vector<int>& anchors) {
    std::vector<int> counts(static_cast<std::size_t>(std::max(0, molecule.GetNumAtoms())), 0);
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const int anchor = anchors[i];
        if (anchor >= 0 && static_cast<std::size_t>(anchor) != i &&
            molecule.GetAtomAt(static_cast<int>(i)).GetId() == L"H") {
            ++counts[static_cast<std::size_t>(anchor)];
        }
    }
    return counts;
}

void SetAtomLabels(CMolecule& molecule, const DepictionOptions& options,
                   const std::vector<int>& anchors, Scene& scene) {
    const std::vector<int> halfBondSums = HalfBondOrderSums(scene);
    const std::vector<int> hiddenHydrogens = HiddenHydrogens(molecule, anchors);
    // Element colours made visible on the background, each worked out once.
    std::vector<std::pair<COLORREF, COLORREF>> visible;
    const auto visibleColor = [&](COLORREF own) {
        for (const auto& [color, shown] : visible) {
            if (color == own) {
                return shown;
            }
        }
        return visible.emplace_back(own, WithContrast(own, scene.background, kMinContrast)).second;
    };
    const std::vector<TwoBonds> bondsAt = BondsOfAtoms(scene);
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        const Atom& source = molecule.GetAtomAt(i);
        SceneAtom& atom = scene.atoms[static_cast<std::size_t>(i)];
        const CString id = source.GetId();
        atom.symbol.assign(id.View());
        atom.atomicNumber = PeriodicTable::GetAtomicNumber(id);
        atom.charge = AtomCharge(source);
        atom.radical = AtomRadical(source);
        atom.isotope = AtomWrittenMassNumber(source);
        atom.labelled = !IsHidden(anchors, i) &&
                        (atom.symbol != L"C" || NeedsCarbonLabel(atom) ||
                         IsHiddenCentre(molecule, scene, bondsAt[static_cast<std::size_t>(i)], i));
        // A written valence already leaves room for the hidden hydrogens, as their bonds are
        // not counted.
        const int writtenValence = AtomWrittenValence(source);
        const int hidden = writtenValence >= 0 ? 0 : hiddenHydrogens[static_cast<std::size_t>(i)];
        atom.hydrogens = atom.labelled ? LabelHydrogens(source, writtenValence,
                                                        halfBondSums[static_cast<std::size_t>(i)]) +
                                             hidden
                                       : 0;
        const COLORREF own = options.colorAtoms ? ElementColor(atom.atomicNumber) : RGB(0, 0, 0);
        atom.color = own == RGB(0, 0, 0) ? scene.foreground : visibleColor(own);
    }
}

int RingPreference(const Scene& scene, int ring) {
    const std::size_t size = scene.rings[static_cast<std::size_t>(ring)].size();
    const int aromatic = scene.aromaticRings[static_cast<std::size_t>(ring)] ? 0 : 100;
    return aromatic + static_cast<int>(size > 6 ? size - 6 : (6 - size) * 2);
}

// The bonds at each atom, as index lists of one array: bonds[first[a]] to bonds[first[a + 1]].
struct BondsAtAtoms {
    std::vector<int> first;
    std::vector<int> bonds;

    explicit BondsAtAtoms(const Scene& scene) : first(scene.atoms.size() + 1, 0) {
        for (const SceneBond& bond : scene.bonds) {
            ++first[static_cast<std::size_t>(bond.from) + 1];
            ++first[static_cast<std::size_t>(bond.to) + 1];
        }
        for (std::size_t a = 1; a < first.size(); ++a) {
            first[a] += first[a - 1];
        }
        bonds.resize(static_cast<std::size_t>(first.back()));
        std::vector<int> next(first.begin(), first.end() - 1);
        for (std::size_t b = 0; b < scene.bonds.size(); ++b) {
            for (const int atom : {scene.bonds[b].from, scene.bonds[b].to}) {
                bonds[static_cast<std::size_t>(next[static_cast<std::size_t>(atom)]++)] =
                    static_cast<int>(b);
            }
        }
    }
};

// Calls visit(bond) for every bond between ring neighbours u and v.
template <typename Visit>
void ForEachRingBond(const Scene& scene, const BondsAtAtoms& at, int u, int v, Visit visit) {
    const auto begin = static_cast<std::size_t>(at.first[static_cast<std::size_t>(u)]);
    const auto end = static_cast<std::size_t>(at.first[static_cast<std::size_t>(u) + 1]);
    for (std::size_t k = begin; k < end; ++k) {
        const int b = at.bonds[k];
        const SceneBond& bond = scene.bonds[static_cast<std::size_t>(b)];
        if ((bond.from == u && bond.to == v) || (bond.from == v && bond.to == u)) {
            visit(b);
        }
    }
}

void SetRings(const std::vector<std::vector<int>>& rings, Scene& scene) {
    scene.rings = rings;
    const std::size_t ringCount = scene.rings.size();
    scene.aromaticRings.assign(ringCount, true);
    if (ringCount == 0) {
        return;
    }
    const BondsAtAtoms at(scene);
    // A ring is aromatic when all its bonds are.
    for (std::size_t r = 0; r < ringCount; ++r) {
        const std::vector<int>& ring = scene.rings[r];
        for (std::size_t k = 0; k < ring.size(); ++k) {
            ForEachRingBond(scene, at, ring[k], ring[(k + 1) % ring.size()], [&](int b) {
                if (!scene.bonds[static_cast<std::size_t>(b)].aromatic) {
                    scene.aromaticRings[r] = false;
                }
            });
        }
    }
    // Each ring bond faces the centre of its preferred ring, the first of equals.
    for (std::size_t r = 0; r < ringCount; ++r) {
        const std::vector<int>& ring = scene.rings[r];
        const int preference = RingPreference(scene, static_cast<int>(r));
        for (std::size_t k = 0; k < ring.size(); ++k) {
            ForEachRingBond(scene, at, ring[k], ring[(k + 1) % ring.size()], [&](int b) {
                SceneBond& bond = scene.bonds[static_cast<std::size_t>(b)];
                if (bond.ring < 0 || preference < RingPreference(scene, bond.ring)) {
                    bond.ring = static_cast<int>(r);
                }
            });
        }
    }
}

bool AllBondsAromatic(const Scene& scene, const BondsAtAtoms& at, const std::vector<int>& ring) {
    bool all = true;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        ForEachRingBond(scene, at, ring[k], ring[(k + 1) % ring.size()], [&](int b) {
            all = all && scene.bonds[static_cast<std::size_t>(b)].aromatic;
        });
    }
    return all;
}

// Whether an atom of the ring has a double bond that is not aromatic, as the C=O of a
// pyridone.
bool HasExocyclicDouble(const Scene& scene, const BondsAtAtoms& at, const std::vector<int>& ring) {
    for (const int atom : ring) {
        const auto begin = static_cast<std::size_t>(at.first[static_cast<std::size_t>(atom)]);
        const auto end = static_cast<std::size_t>(at.first[static_cast<std::size_t>(atom) + 1]);
        for (std::size_t k = begin; k < end; ++k) {
            const SceneBond& bond = scene.bonds[static_cast<std::size_t>(at.bonds[k])];
            if (bond.order == 2 && !bond.aromatic) {
                return true;
            }
        }
    }
    return false;
}

// A perceived aromatic ring system with an exocyclic double bond (4-quinolones, pyrimidinones)
// keeps the bonds as written: a dashed ring beside the double bond would give its atom too many
// bonds. Aromatic bonds written as such stay aromatic.
void KeepSystemsWithExocyclicDoublesWritten(const std::vector<std::vector<int>>& rings,
                                            Scene& scene) {
    const BondsAtAtoms at(scene);
    std::vector<char> aromatic(rings.size(), 0);
    std::vector<char> written(rings.size(), 0);
    std::vector<char> writtenAtom(scene.atoms.size(), 0);
    bool grew = false;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        aromatic[r] = AllBondsAromatic(scene, at, rings[r]) ? 1 : 0;
        written[r] = aromatic[r] != 0 && HasExocyclicDouble(scene, at, rings[r]) ? 1 : 0;
        grew = grew || written[r] != 0;
    }
    // The rings fused to a written ring are written too, one ring further each round.
    while (grew) {
        grew = false;
        for (std::size_t r = 0; r < rings.size(); ++r) {
            if (written[r] != 0) {
                for (const int atom : rings[r]) {
                    writtenAtom[static_cast<std::size_t>(atom)] = 1;
                }
            }
        }
        for (std::size_t r = 0; r < rings.size(); ++r) {
            const bool fused = std::any_of(rings[r].begin(), rings[r].end(), [&](int atom) {
                return writtenAtom[static_cast<std::size_t>(atom)] != 0;
            });
            if (aromatic[r] != 0 && written[r] == 0 && fused) {
                written[r] = 1;
                grew = true;
            }
        }
    }
    for (std::size_t r = 0; r < rings.size(); ++r) {
        const std::vector<int>& ring = rings[r];
        for (std::size_t k = 0; written[r] != 0 && k < ring.size(); ++k) {
            ForEachRingBond(scene, at, ring[k], ring[(k + 1) % ring.size()], [&](int b) {
                SceneBond& bond = scene.bonds[static_cast<std::size_t>(b)];
                bond.aromatic = bond.order == kAromaticBondType;
            });
        }
    }
}

void SetRingCentres(Scene& scene) {
    scene.ringCentres.assign(scene.rings.size(), Vec2{});
    for (std::size_t r = 0; r < scene.rings.size(); ++r) {
        const std::vector<int>& ring = scene.rings[r];
        Vec2 sum;
        for (const int atom : ring) {
            sum = sum + scene.atoms[static_cast<std::size_t>(atom)].position;
        }
        scene.ringCentres[r] = ring.empty() ? sum : sum * (1.0 / static_cast<double>(ring.size()));
    }
}

// Clears the scene for atomCount atoms, keeping the storage of its atoms and lists.
void ResetScene(std::size_t atomCount, Scene& scene) {
    std::vector<SceneAtom> atoms = std::move(scene.atoms);
    std::vector<SceneBond> bonds = std::move(scene.bonds);
    std::vector<std::vector<int>> rings = std::move(scene.rings);
    scene = Scene();
    scene.rings = std::move(rings);
    atoms.resize(atomCount);
    for (SceneAtom& atom : atoms) {
        SceneAtom fresh;
        fresh.symbol = std::move(atom.symbol);
        fresh.symbol.clear();
        fresh.neighbours = std::move(atom.neighbours);
        fresh.neighbours.clear();
        fresh.runs = std::move(atom.runs);
        fresh.runs.clear();
        fresh.radicalDots = std::move(atom.radicalDots);
        fresh.radicalDots.clear();
        atom = std::move(fresh);
    }
    scene.atoms = std::move(atoms);
    bonds.clear();
    scene.bonds = std::move(bonds);
}

}  // namespace

void PlaceScene(CMolecule& molecule, const PixelBox& placement, const DepictionOptions& options,
                Scene& scene) {
    const std::size_t atomCount = scene.atoms.size();
    // A hidden atom stands at its anchor, so that it adds nothing to the molecule's extent.
    const std::vector<int> anchors = HiddenAnchors(molecule, options);
    std::vector<Vec2> points(atomCount);
    for (std::size_t i = 0; i < atomCount; ++i) {
        const int shown = IsHidden(anchors, static_cast<int>(i)) ? anchors[i] : static_cast<int>(i);
        points[i] = MoleculePoint(molecule, shown);
    }
    const double median = MedianBondLength(points, scene);
    Vec2 centre;
    const double scale = ChooseScale(points, median, options, placement, centre);
    const Vec2 placementCentre = (placement.min + placement.max) * 0.5;
    for (std::size_t i = 0; i < atomCount; ++i) {
        scene.atoms[i].position = placementCentre + (points[i] - centre) * scale;
    }
    scene.bondLength = median * scale;
    SetSizes(options, scene);
    SetRingCentres(scene);
}

void BuildScene(CMolecule& molecule, const PixelBox& frame, const DepictionOptions& options,
                SceneWorkspace& workspace, Scene& scene) {
    const int atomCount = std::max(0, molecule.GetNumAtoms());
    ResetScene(static_cast<std::size_t>(atomCount), scene);
    scene.frame = frame;
    scene.background = options.background;
    scene.foreground = ForegroundFor(options.background);

    const AromaticityFlags& aromaticity = workspace.aromaticity.Perceive(molecule);
    const std::vector<int> anchors = HiddenAnchors(molecule, options);
    ReadBonds(molecule, aromaticity, anchors, scene);
    SetAtomLabels(molecule, options, anchors, scene);
    KeepSystemsWithExocyclicDoublesWritten(workspace.aromaticity.Rings(), scene);
    SetRings(workspace.aromaticity.Rings(), scene);
    PlaceScene(molecule, frame, options, scene);
}

}  // namespace molstruct
