#include "molstruct/io/coordinate_stereo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "molstruct/io/chirality_order.h"
#include "molstruct/io/table_graph.h"
#include "molstruct/io/vector3.h"

namespace molstruct::io {

namespace {

// Below this share of the product of the lengths involved, a volume or a side counts as none.
constexpr double kFlatShare = 0.05;

Vector3 PositionOf(const TableAtom& atom) {
    return {atom.x, atom.y, atom.z};
}

// The raise a drawing gives each neighbour of a centre: +1 across a wedge, -1 across a hash,
// both starting at the centre; false when a wavy bond at the centre leaves it open.
bool MarkedRaises(const MoleculeTable& table, const TableGraph& graph, int centre,
                  std::vector<double>& raise) {
    bool marked = false;
    for (const TableGraph::Edge& edge : graph.edges(centre)) {
        const TableBond& bond = table.bonds[edge.bond];
        if (bond.stereo == StereoMark::kEither) {
            return false;
        }
        if (bond.type != 1 || bond.atom1 != centre) {
            continue;
        }
        if (bond.stereo == StereoMark::kWedge || bond.stereo == StereoMark::kHash) {
            raise[edge.neighbour] = bond.stereo == StereoMark::kWedge ? 1.0 : -1.0;
            marked = true;
        }
    }
    return marked;
}

// The mean distance from the centre to its neighbours: how far a mark raises a neighbour.
double MeanBondLength(const MoleculeTable& table, const TableGraph& graph, int centre) {
    double sum = 0.0;
    const auto edges = graph.edges(centre);
    for (const TableGraph::Edge& edge : edges) {
        sum +=
            Length(Minus(PositionOf(table.atoms[edge.neighbour]), PositionOf(table.atoms[centre])));
    }
    return edges.empty() ? 0.0 : sum / static_cast<double>(edges.size());
}

// The chirality the neighbours in reference order show around the centre: a stated hydrogen (-1)
// and a missing fourth neighbour stand at the centre itself, which lies on the hydrogen's side.
Chirality ChiralityOfPoints(const MoleculeTable& table, const TableGraph& graph, int centre,
                            const std::vector<int>& order, const std::vector<double>& raise,
                            bool depth) {
    const double lift = depth ? 0.0 : MeanBondLength(table, graph, centre);
    std::array<Vector3, 4> points{};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int neighbour = i < order.size() ? order[i] : -1;
        points[i] = PositionOf(table.atoms[neighbour < 0 ? centre : neighbour]);
        if (!depth) {
            points[i].z = neighbour < 0 ? 0.0 : raise[neighbour] * lift;
        }
    }
    const Vector3 a = Minus(points[1], points[0]);
    const Vector3 b = Minus(points[2], points[0]);
    const Vector3 c = Minus(points[3], points[0]);
    const double volume = Determinant(a, b, c);
    if (std::abs(volume) <= kFlatShare * Length(a) * Length(b) * Length(c)) {
        return Chirality::kNone;
    }
    return volume < 0.0 ? Chirality::kAnticlockwise : Chirality::kClockwise;
}

void PerceiveCentres(MoleculeTable& table, const TableGraph& graph, bool depth) {
    std::vector<double> raise(table.atoms.size(), 0.0);
    for (int centre = 0; centre < graph.atomCount(); ++centre) {
        TableAtom& atom = table.atoms[centre];
        const auto edges = graph.edges(centre);
        const bool marked = MarkedRaises(table, graph, centre, raise);
        const int around = static_cast<int>(edges.size()) + std::max(atom.hydrogens, 0);
        const bool candidate = depth ? around == 4 && edges.size() >= 3 : marked;
        if (candidate) {
            const std::vector<int> order = ChiralityReferenceOrder(table, graph, centre);
            if (order.size() >= 3 && order.size() <= 4) {
                atom.chirality = ChiralityOfPoints(table, graph, centre, order, raise, depth);
            }
        }
        for (const TableGraph::Edge& edge : edges) {
            raise[edge.neighbour] = 0.0;
        }
    }
}

// Whether a wavy bond at the atom leaves the geometry of its double bond open.
bool HasWavyBond(const MoleculeTable& table, const TableGraph& graph, int atom) {
    for (const TableGraph::Edge& edge : graph.edges(atom)) {
        if (table.bonds[edge.bond].stereo == StereoMark::kEither) {
            return true;
        }
    }
    return false;
}

// The part of a neighbour's offset from its end of the bond that stands off the bond's axis.
Vector3 OffAxis(const Vector3& offset, const Vector3& axis) {
    const double along = Dot(offset, axis) / Dot(axis, axis);
    return {offset.x - along * axis.x, offset.y - along * axis.y, offset.z - along * axis.z};
}

// A neighbour of `end` other than `across` that stands off the bond's axis, with that part of
// its offset; -1 when every one lies on the line.
int SideNeighbour(const MoleculeTable& table, const TableGraph& graph, int end, int across,
                  const Vector3& axis, Vector3& side) {
    const Vector3 origin = PositionOf(table.atoms[end]);
    for (const TableGraph::Edge& edge : graph.edges(end)) {
        if (edge.neighbour == across) {
            continue;
        }
        const Vector3 offset = Minus(PositionOf(table.atoms[edge.neighbour]), origin);
        side = OffAxis(offset, axis);
        if (Length(side) > kFlatShare * 4.0 * Length(offset)) {
            return edge.neighbour;
        }
    }
    return -1;
}

void PerceiveDoubleBonds(MoleculeTable& table, const TableGraph& graph) {
    for (std::size_t index = 0; index < table.bonds.size(); ++index) {
        TableBond& bond = table.bonds[index];
        const std::size_t others1 = graph.edges(bond.atom1).size() - 1;
        const std::size_t others2 = graph.edges(bond.atom2).size() - 1;
        if (bond.type != 2 || bond.aromatic || bond.stereo == StereoMark::kEitherDouble ||
            others1 < 1 || others1 > 2 || others2 < 1 || others2 > 2 ||
            HasWavyBond(table, graph, bond.atom1) || HasWavyBond(table, graph, bond.atom2)) {
            continue;
        }
        const Vector3 axis =
            Minus(PositionOf(table.atoms[bond.atom2]), PositionOf(table.atoms[bond.atom1]));
        if (Length(axis) == 0.0) {
            continue;
        }
        Vector3 side1;
        Vector3 side2;
        const int reference1 = SideNeighbour(table, graph, bond.atom1, bond.atom2, axis, side1);
        const int reference2 = SideNeighbour(table, graph, bond.atom2, bond.atom1, axis, side2);
        if (reference1 < 0 || reference2 < 0 ||
            InRingSmallerThan(graph, bond, static_cast<int>(index), kSmallestStereoRing)) {
            continue;  // a double bond in a small ring has one geometry only
        }
        bond.geometry =
            Dot(side1, side2) > 0.0 ? DoubleBondGeometry::kCis : DoubleBondGeometry::kTrans;
        bond.reference1 = reference1;
        bond.reference2 = reference2;
    }
}

}  // namespace

void PerceiveStereoFromCoordinates(MoleculeTable& table) {
    if (HasBondOutsideTable(table)) {
        return;
    }
    const TableGraph graph(table);
    PerceiveCentres(table, graph, HasDepth(table));
    PerceiveDoubleBonds(table, graph);
}

}  // namespace molstruct::io
