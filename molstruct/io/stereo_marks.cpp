/*
 * Chooses wedges and hashes by trial: it raises one neighbour out of the plane, takes the sign of
 * the volume that the four points span and compares it with the chirality the atom should have.
 * SetStereoMarks builds one graph and goes through the stereocentres in table order, each looking
 * for a bond without a mark. Double bonds of unknown geometry come last, and only on request.
 */
#include "molstruct/io/stereo_marks.h"

#include <algorithm>
#include <array>
#include <vector>

#include "molstruct/io/canonical_ranking.h"
#include "molstruct/io/chirality_order.h"
#include "molstruct/io/table_graph.h"
#include "molstruct/io/vector3.h"

namespace molstruct::io {

namespace {

// The point of a neighbour in the reference order: its coordinates, raised by `lift` for the
// marked one; the hydrogen and a missing fourth neighbour sit at the centre.
Vector3 PointOf(const MoleculeTable& table, int centre, int neighbour, int marked, double lift) {
    const TableAtom& atom = table.atoms[neighbour < 0 ? centre : neighbour];
    return {atom.x, atom.y, neighbour == marked ? lift : 0.0};
}

// The signed volume of the neighbours in reference order with `marked` raised: negative where
// the drawing shows '@' (anticlockwise seen from the first), 0 where it shows nothing.
double SignedVolume(const MoleculeTable& table, int centre, const std::vector<int>& order,
                    int marked) {
    // With a single point off the plane, the size is twice the area of the triangle of the other
    // three. Neighbours at (1,0), (0,1) and (-1,-1) around a centre at (0,0), the first one
    // raised, give -1, so '@'.
    std::array<Vector3, 4> points{};
    for (std::size_t i = 0; i < 4; ++i) {
        points[i] = i < order.size() ? PointOf(table, centre, order[i], marked, 1.0)
                                     : PointOf(table, centre, -1, marked, 1.0);
    }
    return Determinant(Minus(points[1], points[0]), Minus(points[2], points[0]),
                       Minus(points[3], points[0]));
}

// Prefers bonds to atoms that are no stereocentres and carry no mark yet.
std::vector<TableGraph::Edge> WedgeCandidates(const MoleculeTable& table, const TableGraph& graph,
                                              int centre) {
    std::vector<TableGraph::Edge> candidates;
    for (const TableGraph::Edge& edge : graph.edges(centre)) {
        const TableBond& bond = table.bonds[edge.bond];
        // A bond that has a mark is left out, so a later centre can neither turn it round nor
        // overwrite it.
        if (bond.type == 1 && !bond.aromatic && bond.stereo == StereoMark::kNone) {
            candidates.push_back(edge);
        }
    }
    // Bonds to other stereocentres stay in the list as a last resort; among equals the stable sort
    // keeps the order of the graph.
    std::stable_sort(candidates.begin(), candidates.end(), [&](const auto& a, const auto& b) {
        const bool aCentre = table.atoms[a.neighbour].chirality != Chirality::kNone;
        const bool bCentre = table.atoms[b.neighbour].chirality != Chirality::kNone;
        return !aCentre && bCentre;
    });
    return candidates;
}

void MarkCentre(MoleculeTable& table, const TableGraph& graph, int centre) {
    const std::vector<int> order = ChiralityReferenceOrder(table, graph, centre);
    if (order.size() < 3 || order.size() > 4) {
        return;
    }
    const bool anticlockwise = table.atoms[centre].chirality == Chirality::kAnticlockwise;
    for (const TableGraph::Edge& edge : WedgeCandidates(table, graph, centre)) {
        const double volume = SignedVolume(table, centre, order, edge.neighbour);
        // The other three points lie on one line, so raising this neighbour shows no handedness;
        // another bond still may.
        if (volume == 0.0) {
            continue;
        }
        TableBond& bond = table.bonds[edge.bond];
        if (bond.atom1 != centre) {
            std::swap(bond.atom1, bond.atom2);
        }
        // The volume was taken with the neighbour raised, as a wedge draws it. A hash lowers it
        // and flips the sign, so it serves when the wedge would show the opposite chirality.
        bond.stereo = (volume < 0.0) == anticlockwise ? StereoMark::kWedge : StereoMark::kHash;
        return;
    }
}

void MarkUnknownDoubleBonds(MoleculeTable& table, const TableGraph& graph) {
    const std::vector<int> classes = RankAtoms(table, graph).classes;
    for (std::size_t b = 0; b < table.bonds.size(); ++b) {
        TableBond& bond = table.bonds[b];
        if (bond.type != 2 || bond.aromatic || bond.geometry != DoubleBondGeometry::kNone ||
            bond.stereo != StereoMark::kNone) {
            continue;
        }
        // Both ends must pass: in 2-methylpropene the two methyl groups share a class, so swapping
        // them changes nothing and the bond gets no mark.
        if (EndCanDiffer(graph, classes, bond.atom1, bond.atom2) &&
            EndCanDiffer(graph, classes, bond.atom2, bond.atom1) &&
            !InRingSmallerThan(graph, bond, static_cast<int>(b), kSmallestStereoRing)) {
            bond.stereo = StereoMark::kEitherDouble;
        }
    }
}

}  // namespace

void SetStereoMarks(MoleculeTable& table, bool markUnknownDoubleBonds) {
    if (!table.hasCoordinates) {
        return;
    }
    const TableGraph graph(table);
    for (std::size_t atom = 0; atom < table.atoms.size(); ++atom) {
        if (table.atoms[atom].chirality != Chirality::kNone) {
            MarkCentre(table, graph, static_cast<int>(atom));
        }
    }
    if (markUnknownDoubleBonds) {
        MarkUnknownDoubleBonds(table, graph);
    }
}

}  // namespace molstruct::io
