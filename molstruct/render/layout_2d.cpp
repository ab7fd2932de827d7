#include "molstruct/render/layout_2d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include <sketcherMinimizer.h>

#include "molstruct/model/periodic_table.h"
#include "molstruct/platform/cstring.h"
#include "molstruct/render/hidden_hydrogens.h"

namespace molstruct {
namespace {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

constexpr double kPi = 3.14159265358979323846;

// The engine's precision when it minimizes: 1 is its standard, lower is faster.
constexpr float kEnginePrecision = 0.2f;

// The bonds that join two different atoms of the table, each pair once.
std::vector<TableBond> UsableBonds(const MoleculeTable& table) {
    const int numAtoms = static_cast<int>(table.atoms.size());
    std::set<std::pair<int, int>> seen;
    std::vector<TableBond> bonds;
    for (const TableBond& bond : table.bonds) {
        const bool inRange =
            bond.atom1 >= 0 && bond.atom1 < numAtoms && bond.atom2 >= 0 && bond.atom2 < numAtoms;
        if (!inRange || bond.atom1 == bond.atom2) {
            continue;
        }
        if (seen.emplace(std::min(bond.atom1, bond.atom2), std::max(bond.atom1, bond.atom2))
                .second) {
            bonds.push_back(bond);
        }
    }
    return bonds;
}

// A connected part: its atoms in increasing order and the positions of its bonds among the
// usable bonds.
struct Part {
    std::vector<int> atoms;
    std::vector<std::size_t> bonds;
};

// The connected parts, ordered by their first atom.
std::vector<Part> ConnectedParts(std::size_t numAtoms, const std::vector<TableBond>& bonds) {
    std::vector<std::vector<int>> neighbours(numAtoms);
    for (const TableBond& bond : bonds) {
        neighbours[static_cast<std::size_t>(bond.atom1)].push_back(bond.atom2);
        neighbours[static_cast<std::size_t>(bond.atom2)].push_back(bond.atom1);
    }
    constexpr std::size_t kUnvisited = static_cast<std::size_t>(-1);
    std::vector<std::size_t> partOf(numAtoms, kUnvisited);
    std::vector<Part> parts;
    for (std::size_t start = 0; start < numAtoms; ++start) {
        if (partOf[start] != kUnvisited) {
            continue;
        }
        Part part{{static_cast<int>(start)}, {}};
        partOf[start] = parts.size();
        for (std::size_t next = 0; next < part.atoms.size(); ++next) {
            for (const int n : neighbours[static_cast<std::size_t>(part.atoms[next])]) {
                if (partOf[static_cast<std::size_t>(n)] == kUnvisited) {
                    partOf[static_cast<std::size_t>(n)] = parts.size();
                    part.atoms.push_back(n);
                }
            }
        }
        std::sort(part.atoms.begin(), part.atoms.end());
        parts.push_back(std::move(part));
    }
    for (std::size_t i = 0; i < bonds.size(); ++i) {
        parts[partOf[static_cast<std::size_t>(bonds[i].atom1)]].bonds.push_back(i);
    }
    return parts;
}

// Bond orders for the engine: aromatic bonds alternate, a double bond wherever neither atom has
// one yet.
std::vector<int> EngineBondOrders(std::size_t numAtoms, const std::vector<TableBond>& bonds) {
    std::vector<bool> hasMultiple(numAtoms, false);
    std::vector<int> orders(bonds.size(), 1);
    for (std::size_t i = 0; i < bonds.size(); ++i) {
        const int type = bonds[i].type;
        if (type == 2 || type == 3) {
            orders[i] = type;
            hasMultiple[static_cast<std::size_t>(bonds[i].atom1)] = true;
            hasMultiple[static_cast<std::size_t>(bonds[i].atom2)] = true;
        }
    }
    for (std::size_t i = 0; i < bonds.size(); ++i) {
        const auto a1 = static_cast<std::size_t>(bonds[i].atom1);
        const auto a2 = static_cast<std::size_t>(bonds[i].atom2);
        if (bonds[i].type == 4 && !hasMultiple[a1] && !hasMultiple[a2]) {
            orders[i] = 2;
            hasMultiple[a1] = true;
            hasMultiple[a2] = true;
        }
    }
    return orders;
}

int EngineAtomicNumber(const std::string& symbol) {
    const int number = PeriodicTable::GetAtomicNumber(CString(symbol.c_str()));
    return number > 0 ? number : 6;  // pseudo atoms and unknown symbols are laid out as carbon
}

// The engine keeps template state of its own and is not known to be safe on several threads.
std::mutex& EngineMutex() {
    static std::mutex mutex;
    return mutex;
}

// How much of its work the engine does: build the part from its fragments and templates only,
// also flip fragments to resolve clashes, or also minimize.
enum class EngineEffort { kBuild, kResolveClashes, kMinimize };

// The engine's layout of one part, in table units with y upwards; empty when it gave none.
std::vector<Point> EngineLayout(const MoleculeTable& table, const Part& part,
                                const std::vector<TableBond>& bonds, const std::vector<int>& orders,
                                EngineEffort effort) {
    const std::lock_guard<std::mutex> lock(EngineMutex());
    sketcherMinimizer minimizer(kEnginePrecision);
    auto molecule = std::make_unique<sketcherMinimizerMolecule>();
    std::vector<sketcherMinimizerAtom*> engineAtoms;
    engineAtoms.reserve(part.atoms.size());
    for (const int index : part.atoms) {
        const TableAtom& atom = table.atoms[static_cast<std::size_t>(index)];
        sketcherMinimizerAtom* engineAtom = molecule->addNewAtom();
        engineAtom->setAtomicNumber(EngineAtomicNumber(atom.symbol));
        engineAtom->charge = atom.charge;
        engineAtoms.push_back(engineAtom);
    }
    const auto engineAtomOf = [&](int index) {
        const auto at = std::lower_bound(part.atoms.begin(), part.atoms.end(), index);
        return engineAtoms[static_cast<std::size_t>(at - part.atoms.begin())];
    };
    const auto inPart = [&](int index) {
        return std::binary_search(part.atoms.begin(), part.atoms.end(), index);
    };
    std::vector<sketcherMinimizerBond*> stereoBonds;
    for (const std::size_t b : part.bonds) {
        const TableBond& bond = bonds[b];
        sketcherMinimizerBond* engineBond =
            molecule->addNewBond(engineAtomOf(bond.atom1), engineAtomOf(bond.atom2));
        engineBond->setBondOrder(orders[b]);
        if (orders[b] == 2 && bond.geometry != DoubleBondGeometry::kNone &&
            inPart(bond.reference1) && inPart(bond.reference2)) {
            sketcherMinimizerBondStereoInfo stereo;
            stereo.atom1 = engineAtomOf(bond.reference1);
            stereo.atom2 = engineAtomOf(bond.reference2);
            stereo.stereo = bond.geometry == DoubleBondGeometry::kCis
                                ? sketcherMinimizerBondStereoInfo::cis
                                : sketcherMinimizerBondStereoInfo::trans;
            engineBond->setStereoChemistry(stereo);
            stereoBonds.push_back(engineBond);
        }
    }
    // The minimizer owns the molecule, its atoms and its bonds from here on.
    minimizer.setSkipMinimization(effort != EngineEffort::kMinimize);
    minimizer.m_minimizer.skipAvoidClashes = effort == EngineEffort::kBuild;
    minimizer.initialize(molecule.release());
    // The engine states a geometry against its own choice of substituents, which it makes from
    // the neighbours and rings that initialize() finds.
    for (sketcherMinimizerBond* bond : stereoBonds) {
        bond->setAbsoluteStereoFromStereoInfo();
    }
    minimizer.runGenerateCoordinates();
    const double scale = kLayoutBondLength / BONDLENGTH;
    std::vector<Point> points;
    points.reserve(engineAtoms.size());
    for (const sketcherMinimizerAtom* engineAtom : engineAtoms) {
        const sketcherMinimizerPointF& p = engineAtom->getCoordinates();
        // The engine's y axis points down.
        points.push_back({p.x() * scale, -p.y() * scale});
    }
    return points;
}

bool IsSoundLayout(const std::vector<Point>& points) {
    if (points.size() < 2) {
        return !points.empty();
    }
    bool spread = false;
    for (const Point& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return false;
        }
        spread = spread || p.x != points[0].x || p.y != points[0].y;
    }
    return spread;
}

// Twice the signed area of the triangle o, a, b: positive when b lies left of o to a.
double Turn(const Point& o, const Point& a, const Point& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// True when the segments p1-p2 and q1-q2 cross at a point inside both.
bool SegmentsCross(const Point& p1, const Point& p2, const Point& q1, const Point& q2) {
    return Turn(q1, q2, p1) * Turn(q1, q2, p2) < 0.0 && Turn(p1, p2, q1) * Turn(p1, p2, q2) < 0.0;
}

// True when two bonds of the part without a common atom cross.
template <typename PointOf>
bool HasCrossingBonds(const Part& part, const std::vector<TableBond>& bonds, PointOf at) {
    for (std::size_t i = 0; i < part.bonds.size(); ++i) {
        const TableBond& p = bonds[part.bonds[i]];
        for (std::size_t j = i + 1; j < part.bonds.size(); ++j) {
            const TableBond& q = bonds[part.bonds[j]];
            const bool shareAtom = p.atom1 == q.atom1 || p.atom1 == q.atom2 || p.atom2 == q.atom1 ||
                                   p.atom2 == q.atom2;
            if (!shareAtom && SegmentsCross(at(p.atom1), at(p.atom2), at(q.atom1), at(q.atom2))) {
                return true;
            }
        }
    }
    return false;
}

// A layout is kept when every bond is within a fifth of a bond length of its length, no two
// atoms are closer than half of one and no two bonds cross; else the engine tries harder.
bool IsTidyLayout(const Part& part, const std::vector<TableBond>& bonds,
                  const std::vector<Point>& points) {
    const auto at = [&](int atom) {
        const auto it = std::lower_bound(part.atoms.begin(), part.atoms.end(), atom);
        return points[static_cast<std::size_t>(it - part.atoms.begin())];
    };
    if (HasCrossingBonds(part, bonds, at)) {
        return false;
    }
    for (const std::size_t b : part.bonds) {
        const Point p = at(bonds[b].atom1);
        const Point q = at(bonds[b].atom2);
        const double length = std::hypot(p.x - q.x, p.y - q.y);
        if (length < 0.8 * kLayoutBondLength || length > 1.2 * kLayoutBondLength) {
            return false;
        }
    }
    constexpr double kClosest = 0.25 * kLayoutBondLength * kLayoutBondLength;  // half, squared
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            const double dx = points[i].x - points[j].x;
            const double dy = points[i].y - points[j].y;
            if (dx * dx + dy * dy < kClosest) {
                return false;
            }
        }
    }
    return true;
}

// The part's atoms on a square grid of one bond length, row by row.
std::vector<Point> GridLayout(std::size_t count) {
    const auto side = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(count))));
    std::vector<Point> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        points.push_back({static_cast<double>(i % side) * kLayoutBondLength,
                          -static_cast<double>(i / side) * kLayoutBondLength});
    }
    return points;
}

std::vector<Point> PartLayout(const MoleculeTable& table, const Part& part,
                              const std::vector<TableBond>& bonds, const std::vector<int>& orders) {
    if (part.atoms.size() == 1) {
        return {Point{}};
    }
    if (part.atoms.size() > kMaxLaidOutPartAtoms) {
        return GridLayout(part.atoms.size());
    }
    std::vector<Point> points;
    try {
        for (const EngineEffort effort :
             {EngineEffort::kBuild, EngineEffort::kResolveClashes, EngineEffort::kMinimize}) {
            points = EngineLayout(table, part, bonds, orders, effort);
            if (IsSoundLayout(points) && IsTidyLayout(part, bonds, points)) {
                break;
            }
        }
    } catch (const std::exception&) {
        points.clear();
    }
    return IsSoundLayout(points) ? points : GridLayout(part.atoms.size());
}

struct Box {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
};

Box BoundsOf(const std::vector<Point>& points) {
    Box box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Point& p : points) {
        box.minX = std::min(box.minX, p.x);
        box.minY = std::min(box.minY, p.y);
        box.maxX = std::max(box.maxX, p.x);
        box.maxY = std::max(box.maxY, p.y);
    }
    return box;
}

// Places the parts left to right with two bond lengths between them, each centred on its row's
// line; a new row starts below when a row grows wider than 60 bond lengths.
class PartPlacer {
  public:
    explicit PartPlacer(MoleculeTable& table) : m_table(table) {}

    void Place(const std::vector<int>& atoms, const std::vector<Point>& points) {
        const Box box = BoundsOf(points);
        const double width = box.maxX - box.minX;
        const double height = box.maxY - box.minY;
        if (m_x > 0.0 && m_x + width > kRowWidth) {
            m_rowY -= m_rowHeight + kGap;
            m_x = 0.0;
            m_rowHeight = 0.0;
        }
        const double dx = m_x - box.minX;
        const double dy = m_rowY - (box.minY + box.maxY) / 2.0;
        for (std::size_t i = 0; i < atoms.size(); ++i) {
            TableAtom& atom = m_table.atoms[static_cast<std::size_t>(atoms[i])];
            atom.x = points[i].x + dx;
            atom.y = points[i].y + dy;
            atom.z = 0.0;
        }
        m_x += width + kGap;
        m_rowHeight = std::max(m_rowHeight, height);
    }

  private:
    static constexpr double kGap = 2.0 * kLayoutBondLength;
    static constexpr double kRowWidth = 60.0 * kLayoutBondLength;

    MoleculeTable& m_table;
    double m_x = 0.0;
    double m_rowY = 0.0;
    double m_rowHeight = 0.0;
};

// Hydrogens that carry no information are left to the end: laid out with the rest, they crowd
// their atom and the engine squeezes them. Each is the one neighbour of its anchor.
struct TerminalHydrogens {
    std::vector<int> anchorOf;  // per atom: the anchor of a terminal hydrogen, else -1
    std::vector<std::vector<int>> ofAnchor;
};

TerminalHydrogens FindTerminalHydrogens(const MoleculeTable& table) {
    TerminalHydrogens found{std::vector<int>(table.atoms.size(), -1),
                            std::vector<std::vector<int>>(table.atoms.size())};
    const std::vector<int> hydrogens = UninformativeHydrogens(table);
    std::vector<bool> isTerminal(table.atoms.size(), false);
    for (const int h : hydrogens) {
        isTerminal[static_cast<std::size_t>(h)] = true;
    }
    for (const TableBond& bond : table.bonds) {
        for (const auto& [h, anchor] :
             {std::pair{bond.atom1, bond.atom2}, {bond.atom2, bond.atom1}}) {
            if (h >= 0 && static_cast<std::size_t>(h) < isTerminal.size() &&
                isTerminal[static_cast<std::size_t>(h)]) {
                found.anchorOf[static_cast<std::size_t>(h)] = anchor;
                found.ofAnchor[static_cast<std::size_t>(anchor)].push_back(h);
            }
        }
    }
    return found;
}

constexpr int kHydrogenDirections = 36;

// The directions a hydrogen may take from its anchor, unit vectors from straight up round
// anticlockwise.
const std::array<Point, kHydrogenDirections>& HydrogenDirections() {
    static const std::array<Point, kHydrogenDirections> directions = [] {
        std::array<Point, kHydrogenDirections> all;
        for (int d = 0; d < kHydrogenDirections; ++d) {
            const double angle = 2.0 * kPi * d / kHydrogenDirections + kPi / 2.0;
            all[static_cast<std::size_t>(d)] = {std::cos(angle), std::sin(angle)};
        }
        return all;
    }();
    return directions;
}

// Each hydrogen of the anchor, one bond length from it, in the direction farthest from the atoms
// of its part that already have their places; it joins them. Every atom farther than two bond
// lengths from a place counts as two away, so only atoms within three of the anchor matter.
void PlaceHydrogens(MoleculeTable& table, std::vector<int>& nearby, int anchor,
                    const std::vector<int>& hydrogens) {
    constexpr double kReach = 3.0 * kLayoutBondLength;
    constexpr double kFree = 4.0 * kLayoutBondLength * kLayoutBondLength;  // two bonds, squared
    const TableAtom centre = table.atoms[static_cast<std::size_t>(anchor)];
    std::vector<Point> close;
    for (const int n : nearby) {
        const TableAtom& other = table.atoms[static_cast<std::size_t>(n)];
        if (std::fabs(other.x - centre.x) <= kReach && std::fabs(other.y - centre.y) <= kReach) {
            close.push_back({other.x, other.y});
        }
    }
    for (const int hydrogen : hydrogens) {
        Point best{centre.x, centre.y + kLayoutBondLength};
        double bestClearance = -1.0;
        for (const Point& direction : HydrogenDirections()) {
            const Point p{centre.x + kLayoutBondLength * direction.x,
                          centre.y + kLayoutBondLength * direction.y};
            double clearance = kFree;  // squared
            for (const Point& other : close) {
                const double dx = other.x - p.x;
                const double dy = other.y - p.y;
                clearance = std::min(clearance, dx * dx + dy * dy);
            }
            if (clearance > bestClearance + 1e-9) {
                best = p;
                bestClearance = clearance;
            }
        }
        TableAtom& h = table.atoms[static_cast<std::size_t>(hydrogen)];
        h.x = best.x;
        h.y = best.y;
        h.z = 0.0;
        nearby.push_back(hydrogen);
        close.push_back(best);
    }
}

}  // namespace

void Layout2D(MoleculeTable& table) {
    const TerminalHydrogens hydrogens = FindTerminalHydrogens(table);
    std::vector<TableBond> bonds = UsableBonds(table);
    std::erase_if(bonds, [&](const TableBond& bond) {
        return hydrogens.anchorOf[static_cast<std::size_t>(bond.atom1)] >= 0 ||
               hydrogens.anchorOf[static_cast<std::size_t>(bond.atom2)] >= 0;
    });
    const std::vector<int> orders = EngineBondOrders(table.atoms.size(), bonds);
    PartPlacer placer(table);
    for (const Part& part : ConnectedParts(table.atoms.size(), bonds)) {
        if (hydrogens.anchorOf[static_cast<std::size_t>(part.atoms[0])] >= 0) {
            continue;  // placed with its anchor
        }
        const std::vector<Point> points = PartLayout(table, part, bonds, orders);
        std::vector<int> atoms = part.atoms;
        for (std::size_t i = 0; i < atoms.size(); ++i) {
            table.atoms[static_cast<std::size_t>(atoms[i])].x = points[i].x;
            table.atoms[static_cast<std::size_t>(atoms[i])].y = points[i].y;
        }
        for (const int anchor : part.atoms) {
            const std::vector<int>& own = hydrogens.ofAnchor[static_cast<std::size_t>(anchor)];
            if (!own.empty()) {
                PlaceHydrogens(table, atoms, anchor, own);
            }
        }
        std::vector<Point> placed;
        for (const int atom : atoms) {
            placed.push_back({table.atoms[static_cast<std::size_t>(atom)].x,
                              table.atoms[static_cast<std::size_t>(atom)].y});
        }
        placer.Place(atoms, placed);
    }
    table.hasCoordinates = true;
}

bool NeedsLayout(const MoleculeTable& table) {
    if (!table.hasCoordinates || HasDepth(table)) {
        return true;
    }
    bool allAtFirst = table.atoms.size() > 1;
    for (const TableAtom& atom : table.atoms) {
        allAtFirst = allAtFirst && atom.x == table.atoms[0].x && atom.y == table.atoms[0].y;
    }
    return allAtFirst;
}

}  // namespace molstruct
