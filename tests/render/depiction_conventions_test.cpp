// Drawing conventions of the modern depiction: labels that keep every atom visible, hydride
// formulas, hydrogens beside ring atoms, unknown double-bond geometry, aromatic rings as
// written, and one gap, wedge width and scale per picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "depiction_recording.h"
#include "molstruct/render/depiction_grid.h"

namespace molstruct {
namespace {

using testing::AtomSpec;
using testing::BondSpec;
using namespace depiction_testing;

constexpr double kPi = 3.14159265358979323846;

// Copies the texts into strings of their own, so the result outlives the drawing; callers pass the
// device of a temporary that is gone at the end of the statement.
std::vector<std::wstring> Texts(const CRecordingDC& dc) {
    std::vector<std::wstring> texts;
    for (const DrawRecord* record : dc.RecordsOf(DrawKind::DrawText)) {
        texts.emplace_back(record->text.View());
    }
    return texts;
}

// Compares whole texts, so a carbon symbol counts only when it was drawn as a text by itself.
int CountOf(const std::vector<std::wstring>& texts, const std::wstring& text) {
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

struct CentreCase {
    const char* name;
    std::vector<AtomSpec> atoms;
    std::vector<BondSpec> bonds;
    int carbonLabels;  // "C" symbols drawn
};

TEST(DepictionConventions, CentralCarbonsOfCumulenesAndStraightChainsAreLabelled) {
    // A label is expected on an inner carbon whose two bonds run straight on and have the same
    // order, since nothing else shows where it is. Butatriene has two such carbons. Acetonitrile
    // is straight too, but a single bond meets a triple one there, and in bent propane the corner
    // marks the atom.
    const CentreCase cases[] = {
        {"carbon dioxide",
         {{0, 0, L"O"}, {1.3, 0, L"C"}, {2.6, 0, L"O"}},
         {{1, 2, 2}, {2, 3, 2}},
         1},
        {"carbon disulfide",
         {{0, 0, L"S"}, {1.5, 0, L"C"}, {3, 0, L"S"}},
         {{1, 2, 2}, {2, 3, 2}},
         1},
        {"allene", {{0, 0}, {1.3, 0}, {2.6, 0}}, {{1, 2, 2}, {2, 3, 2}}, 1},
        {"ketene", {{0, 0}, {1.3, 0}, {2.6, 0, L"O"}}, {{1, 2, 2}, {2, 3, 2}}, 1},
        {"methyl isocyanate",
         {{0, 0}, {1.3, 0.75}, {2.5, 0.05, L"C"}, {3.7, -0.65, L"O"}},
         {{1, 2}, {2, 3, 2}, {3, 4, 2}},
         1},
        {"butatriene",
         {{0, 0}, {1.3, 0}, {2.6, 0}, {3.9, 0}},
         {{1, 2, 2}, {2, 3, 2}, {3, 4, 2}},
         2},
        {"propane drawn straight", {{0, 0}, {1.5, 0}, {3, 0}}, {{1, 2}, {2, 3}}, 1},
        // Bonds of different kinds show where their carbon is.
        {"acetonitrile", {{0, 0}, {1.5, 0}, {2.7, 0, L"N"}}, {{1, 2}, {2, 3, 3}}, 0},
        {"2,4-hexadiyne",
         {{0, 0}, {1.5, 0}, {2.7, 0}, {4.1, 0}, {5.3, 0}, {6.8, 0}},
         {{1, 2}, {2, 3, 3}, {3, 4}, {4, 5, 3}, {5, 6}},
         0},
        {"bent propane", {{0, 0}, {1.3, 0.75}, {2.6, 0}}, {{1, 2}, {2, 3}}, 0},
    };
    for (const CentreCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto molecule = Parse(c.atoms, c.bonds);
        const std::vector<std::wstring> texts = Texts(Depict(*molecule)->dc);
        EXPECT_EQ(CountOf(texts, L"C"), c.carbonLabels);
    }
}

// The runs of the label of a lone atom, left to right.
std::wstring LabelReadLeftToRight(const CRecordingDC& dc) {
    std::vector<std::pair<double, std::wstring>> runs;
    for (const DrawRecord* record : dc.RecordsOf(DrawKind::DrawText)) {
        runs.emplace_back(ToPixel(record->rect.TopLeft()).x, std::wstring(record->text.View()));
    }
    // Sorts by the left edge, so the label reads the same whatever order its runs were drawn in.
    // Height is ignored, which puts subscripts and charges in their place in the line.
    std::sort(runs.begin(), runs.end());
    std::wstring text;
    for (const auto& run : runs) {
        text += run.second;
    }
    return text;
}

TEST(DepictionConventions, LoneHydridesOfTheChalcogensAndHalogensStartWithTheHydrogens) {
    // The charge is given as the code of a molfile's atom line, not as the charge itself: code 3
    // means +1, hence H3O+ and NH4+.
    struct HydrideCase {
        const wchar_t* symbol;
        int chargeCode;
        const wchar_t* label;
    };
    const HydrideCase cases[] = {
        {L"O", 0, L"H2O"},  {L"S", 0, L"H2S"},  {L"Cl", 0, L"HCl"}, {L"F", 0, L"HF"},
        {L"Br", 0, L"HBr"}, {L"O", 3, L"H3O+"}, {L"N", 0, L"NH3"},  {L"P", 0, L"PH3"},
        {L"C", 0, L"CH4"},  {L"N", 3, L"NH4+"},
    };
    for (const HydrideCase& c : cases) {
        SCOPED_TRACE(testing::AtomLine({0, 0, c.symbol, c.chargeCode}));
        auto molecule = Parse({{0, 0, c.symbol, c.chargeCode}}, {});
        EXPECT_EQ(LabelReadLeftToRight(Depict(*molecule)->dc), c.label);
    }
}

// A ring of n atoms, atom 1 an N, turned by angle; bonds single or alternating from the N.
struct RingFixture {
    const char* name;
    int size;
    // Entry k is the order of the bond from atom k + 1 to the next one, and the last entry closes
    // the ring. For pyrrole, 1 2 1 2 1 puts the double bonds at 2-3 and 4-5.
    std::vector<int> orders;
};

// Works out where the ring atoms should land in the picture without asking the drawing code. The
// radius gives the ring sides of length 1 (for six atoms 0.5 / sin 30° = 1), so multiplying by the
// bond length gives pixels.
std::vector<Pixel> RingPixels(int size, double angle, double bondLength) {
    // Fixed bond length: the molecule's box is centred in the picture at that scale.
    const double radius = 0.5 / std::sin(kPi / size);
    std::vector<Pixel> points;
    for (int k = 0; k < size; ++k) {
        const double a = angle + 2 * kPi * k / size;
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    // The box is measured with y already negated, because molecule coordinates grow upwards and
    // pixels grow downwards.
    double low = 1e9, high = -1e9, top = 1e9, bottom = -1e9;
    for (const Pixel p : points) {
        low = std::min(low, p.x);
        high = std::max(high, p.x);
        top = std::min(top, -p.y);
        bottom = std::max(bottom, -p.y);
    }
    for (Pixel& p : points) {
        // Moves the middle of the box to (200, 150). For odd rings that is not the middle of the
        // circle, so the box has to be measured for each angle.
        p = {200 + (p.x - (low + high) / 2) * bondLength,
             150 + (-p.y - (top + bottom) / 2) * bondLength};
    }
    return points;
}

// Counts the edges that a ray to the right of the point crosses; an odd number means inside. An
// edge counts only if its ends lie on different sides of the point's height, so a corner shared by
// two edges is not counted twice and the division never meets a level edge.
bool InsidePolygon(Pixel point, const std::vector<Pixel>& polygon) {
    bool inside = false;
    // j trails i by one and starts at the last corner, which brings in the closing edge.
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Pixel a = polygon[i];
        const Pixel b = polygon[j];
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

TEST(DepictionConventions, RingHydrogensStayOutsideTheRingAndOffTheBonds) {
    const RingFixture fixtures[] = {
        {"pyrrole", 5, {1, 2, 1, 2, 1}},       {"pyrrolidine", 5, {1, 1, 1, 1, 1}},
        {"piperidine", 6, {1, 1, 1, 1, 1, 1}}, {"1,4-dihydropyridine", 6, {1, 2, 1, 1, 2, 1}},
        {"azepane", 7, {1, 1, 1, 1, 1, 1, 1}},
    };
    constexpr double kBond = 40;
    DepictionOptions options;
    options.bondLength = kBond;
    for (const RingFixture& fixture : fixtures) {
        // Turns each ring through a full circle in steps of 15 degrees, so the hydrogen has to
        // find its place for many directions of the free side.
        for (int step = 0; step < 24; ++step) {
            SCOPED_TRACE(std::string(fixture.name) + " turned " + std::to_string(15 * step));
            const double angle = step * kPi / 12;
            const double radius = 0.5 / std::sin(kPi / fixture.size);
            std::vector<AtomSpec> atoms;
            std::vector<BondSpec> bonds;
            for (int k = 0; k < fixture.size; ++k) {
                const double a = angle + 2 * kPi * k / fixture.size;
                atoms.push_back({radius * std::cos(a), radius * std::sin(a), k == 0 ? L"N" : L"C"});
                // Atoms are numbered from 1 and the remainder closes the ring: with five atoms, k
                // = 4 gives the bond 5-1.
                bonds.push_back({k + 1, (k + 1) % fixture.size + 1,
                                 fixture.orders[static_cast<std::size_t>(k)]});
            }
            auto molecule = Parse(atoms, bonds);
            const auto drawn = Depict(*molecule, options);
            const auto n = TextsOf(drawn->dc, L"N");
            const auto h = TextsOf(drawn->dc, L"H");
            ASSERT_EQ(n.size(), 1u);
            ASSERT_EQ(h.size(), 1u);
            // Needs the same angle and bond length as the drawing, or the positions would not
            // match the labels.
            const std::vector<Pixel> ring = RingPixels(fixture.size, angle, kBond);
            // "N" and "H" are about as wide: their corners are as far apart as their centres.
            const Pixel nCorner = ToPixel(n.front()->rect.TopLeft());
            const Pixel hCorner = ToPixel(h.front()->rect.TopLeft());
            // Takes the offset between the two labels and applies it to the nitrogen's own
            // position, which gives the hydrogen's centre without measuring any text.
            const Pixel hydrogen{ring[0].x + hCorner.x - nCorner.x,
                                 ring[0].y + hCorner.y - nCorner.y};
            EXPECT_FALSE(InsidePolygon(hydrogen, ring));
            const double hLength = Distance(hydrogen, ring[0]);
            // The nitrogen is entry 0, so its ring neighbours are entry 1 and the last one.
            for (const std::size_t neighbour : {std::size_t{1}, ring.size() - 1}) {
                const Pixel bond = ring[neighbour];
                // The dot product divided by both lengths; the ring bond is kBond long by
                // construction. The cosine falls as the angle grows, so staying below the limit
                // means being further away.
                const double cosine = ((hydrogen.x - ring[0].x) * (bond.x - ring[0].x) +
                                       (hydrogen.y - ring[0].y) * (bond.y - ring[0].y)) /
                                      (hLength * kBond);
                EXPECT_LT(cosine, std::cos(kPi / 6));  // more than 30 degrees from the bond
            }
        }
    }
}

struct Segment {
    Pixel a;
    Pixel b;
};

// Splits each polyline into its straight pieces: n points give n - 1 segments, and a single point
// gives none.
std::vector<Segment> Segments(const CRecordingDC& dc) {
    std::vector<Segment> segments;
    for (const DrawRecord* line : dc.RecordsOf(DrawKind::Polyline)) {
        for (std::size_t k = 1; k < line->points.size(); ++k) {
            segments.push_back({ToPixel(line->points[k - 1]), ToPixel(line->points[k])});
        }
    }
    return segments;
}

// Twice the signed area of the triangle o, a, b. Its sign tells on which side of the line o-a the
// point b lies, and its size divided by the length of o-a is the distance of b from that line.
double Cross(Pixel o, Pixel a, Pixel b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether the segments cross away from their ends.
bool CrossInside(const Segment& s, const Segment& t) {
    // Each segment must have its ends on opposite sides of the other's line. The tolerance asks an
    // end to be off that line by more than a thousandth of its own segment's length, so bonds that
    // merely meet at an atom do not count as crossing.
    const double d1 = Cross(s.a, s.b, t.a);
    const double d2 = Cross(s.a, s.b, t.b);
    const double d3 = Cross(t.a, t.b, s.a);
    const double d4 = Cross(t.a, t.b, s.b);
    const double tolerance = 1e-3 * Distance(s.a, s.b) * Distance(t.a, t.b);
    return ((d1 > tolerance && d2 < -tolerance) || (d1 < -tolerance && d2 > tolerance)) &&
           ((d3 > tolerance && d4 < -tolerance) || (d3 < -tolerance && d4 > tolerance));
}

int CrossingPairs(const std::vector<Segment>& segments) {
    int pairs = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Starts after i, so each pair is counted once.
        for (std::size_t j = i + 1; j < segments.size(); ++j) {
            pairs += CrossInside(segments[i], segments[j]) ? 1 : 0;
        }
    }
    return pairs;
}

TEST(DepictionConventions, DoubleBondOfUnknownGeometryIsDrawnCrossed) {
    const std::vector<AtomSpec> butene = {{0, 0}, {1.3, 0.75}, {2.6, 0}, {3.9, 0.75}};
    // The fourth number of the middle bond is the molfile's stereo code; 3 on a double bond means
    // cis or trans is not known. The second molecule has the same coordinates without it, so the
    // code alone must cause the crossing.
    auto either = Parse(butene, {{1, 2}, {2, 3, 2, 3}, {3, 4}});
    EXPECT_EQ(CrossingPairs(Segments(Depict(*either)->dc)), 1);
    auto known = Parse(butene, {{1, 2}, {2, 3, 2}, {3, 4}});
    EXPECT_EQ(CrossingPairs(Segments(Depict(*known)->dc)), 0);
}

// A six-ring with the given bond orders from atom 1, atom 1 (and atom 4 when para) carrying an
// exocyclic C=O.
std::unique_ptr<CMolecule> RingWithCarbonyl(const std::vector<const wchar_t*>& symbols,
                                            const std::vector<int>& orders) {
    std::vector<AtomSpec> atoms;
    std::vector<BondSpec> bonds;
    for (int k = 0; k < 6; ++k) {
        // Starts at 90 degrees, which puts atom 1 at (0, 1.5). The sides of a regular hexagon
        // equal its radius, so they are 1.5 long as well.
        const double a = kPi / 2 + k * kPi / 3;
        atoms.push_back(
            {1.5 * std::cos(a), 1.5 * std::sin(a), symbols[static_cast<std::size_t>(k)]});
        bonds.push_back({k + 1, (k + 1) % 6 + 1, orders[static_cast<std::size_t>(k)]});
    }
    // The oxygen becomes atom 7, straight above atom 1 and 1.5 away like the ring neighbours.
    atoms.push_back({0, 3, L"O"});
    bonds.push_back({1, 7, 2});
    return Parse(atoms, bonds);
}

double ShortestLine(const CRecordingDC& dc) {
    double shortest = 1e9;
    for (const Segment& segment : Segments(dc)) {
        shortest = std::min(shortest, Distance(segment.a, segment.b));
    }
    return shortest;
}

TEST(DepictionConventions, DashedStyleLeavesRingsWithAnExocyclicDoubleBondAsWritten) {
    DepictionOptions dashed;
    dashed.aromatic = AromaticBondStyle::kDashedInnerLine;
    // 2-pyridone: N1-C2(=O) with C3=C4 and C5=C6; the library calls it aromatic.
    auto pyridone = RingWithCarbonyl({L"C", L"N", L"C", L"C", L"C", L"C"}, {1, 1, 2, 1, 2, 1});
    // The ring's double bonds are 3-4 and 5-6, while the carbon that is atom 1 has its double bond
    // to the oxygen outside.
    const auto drawn = Depict(*pyridone, dashed);
    // Dashes are a fraction of a bond; lines split at a bond's middle are about half of one.
    EXPECT_GT(ShortestLine(drawn->dc), 0.25 * drawn->metrics.bondLength);
    // The same ring without the carbonyl's double bond, as a pyridine, is dashed.
    auto pyridine = Parse(testing::Molfile(
        {{0, 1.5}, {-1.3, 0.75, L"N"}, {-1.3, -0.75}, {0, -1.5}, {1.3, -0.75}, {1.3, 0.75}},
        {{1, 2, 2}, {2, 3}, {3, 4, 2}, {4, 5}, {5, 6, 2}, {6, 1}}));
    const auto pyridineDrawn = Depict(*pyridine, dashed);
    // The same quarter of a bond serves as the limit for both pictures: the pyridone may have no
    // line shorter than it, the pyridine must have one.
    EXPECT_LT(ShortestLine(pyridineDrawn->dc), 0.25 * pyridineDrawn->metrics.bondLength);
}

// The gap between the two lines of each double bond and the width of each wedge, in a molecule
// with one bond twice as long as the others.
TEST(DepictionGeometry, GapsAndWedgeWidthsAreTheSameForLongAndShortBonds) {
    // Double bond 1-2 is 1.5 long and 3-4 is 3; wedge 2-5 is 1.5 long and wedge 3-6 is 3. Each
    // kind is therefore drawn at both lengths, and the two results can be compared.
    auto molecule = Parse({{0, 0}, {1.5, 0}, {2.25, 1.3}, {5.25, 1.3}, {1.5, -1.5}, {2.25, 4.3}},
                          {{1, 2, 2}, {2, 3}, {3, 4, 2}, {2, 5, 1, 1}, {3, 6, 1, 1}});
    const auto drawn = Depict(*molecule);
    // The lines of a terminal double bond lie on either side of its axis: pair the parallels.
    std::vector<double> gaps;
    const auto lines = drawn->dc.RecordsOf(DrawKind::Polyline);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const Pixel a = ToPixel(lines[i]->points.front());
            const Pixel b = ToPixel(lines[i]->points.back());
            const Pixel c = ToPixel(lines[j]->points.front());
            const double length = Distance(a, b);
            // Distance of the second line's first end from the first line. The next value is the
            // same distance for its other end, so the two agree when the lines are parallel.
            const double across = std::abs(Cross(a, b, c)) / length;
            const double along = std::abs(Cross(a, b, ToPixel(lines[j]->points.back()))) / length;
            // More than half a pixel apart rules out pieces of one line, and less than half the
            // line's length rules out parallel bonds elsewhere in the molecule.
            if (std::abs(across - along) < 0.01 && across > 0.5 && across < 0.5 * length) {
                gaps.push_back(across);
            }
        }
    }
    // One gap for each double bond; any other number would mean that the pairing picked up the
    // wrong lines.
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_NEAR(gaps[0], gaps[1], 0.05);
    const auto wedges = drawn->dc.RecordsOf(DrawKind::Polygon);
    ASSERT_EQ(wedges.size(), 2u);
    // Takes the second and third points as the corners of the wide end, so their distance is the
    // wedge's width.
    const auto base = [](const DrawRecord* wedge) {
        return Distance(ToPixel(wedge->points[1]), ToPixel(wedge->points[2]));
    };
    EXPECT_NEAR(base(wedges[0]), base(wedges[1]), 0.05);
}

// Picks lines by the x of their first point alone, which suits cells that lie side by side in one
// row. The right edge is left out, so a line starting on a shared border belongs to one cell. The
// median is used because a few shortened or odd lines hardly move it.
double MedianLineLength(const CRecordingDC& dc, const CRect& cell) {
    std::vector<double> lengths;
    for (const Segment& segment : Segments(dc)) {
        if (segment.a.x >= cell.left && segment.a.x < cell.right) {
            lengths.push_back(Distance(segment.a, segment.b));
        }
    }
    std::sort(lengths.begin(), lengths.end());
    // An empty cell gives 0, which the caller's lower bound of 5 turns into a failure.
    return lengths.empty() ? 0 : lengths[lengths.size() / 2];
}

TEST(DepictionGeometry, EveryCellOfASheetIsDrawnAtOneScale) {
    std::vector<AtomSpec> chain;
    std::vector<BondSpec> bonds;
    for (int k = 0; k < 12; ++k) {
        // A zigzag with bonds of about 1.5, the same as in propane below, so equal lengths on the
        // sheet mean equal scales.
        chain.push_back({1.3 * k, k % 2 == 0 ? 0.0 : 0.75});
        if (k > 0) {
            bonds.push_back({k, k + 1});
        }
    }
    auto dodecane = Parse(chain, bonds);
    auto propane = Parse({{0, 0}, {1.3, 0.75}, {2.6, 0}}, {{1, 2}, {2, 3}});
    // The entries hold plain pointers, so both molecules must stay alive until the sheet is drawn.
    const std::vector<DepictionGridEntry> entries = {{dodecane.get(), CString(L"a"), {}},
                                                     {propane.get(), CString(L"b"), {}}};
    CRecordingDC dc(96, 96, CSize(600, 300));
    const CRect sheet(0, 0, 600, 300);
    DrawDepictionGrid(dc, entries, sheet, 2, 1, DepictionOptions());
    // Asks for the cells with the same sheet, columns and rows as the drawing above; other values
    // would sort the lines into the wrong cells.
    const std::vector<CRect> cells = DepictionGridCells(dc, sheet, 2, 1);
    ASSERT_EQ(cells.size(), 2u);
    const double left = MedianLineLength(dc, cells[0]);
    const double right = MedianLineLength(dc, cells[1]);
    EXPECT_GT(left, 5);
    // Propane by itself could be drawn much larger in its cell, so near equality shows that the
    // long chain sets the scale for both.
    EXPECT_NEAR(left, right, 0.5);
}

}  // namespace
}  // namespace molstruct
