// The modern depiction on the recording context: sizes, colours, bond geometry, layers,
// backgrounds and sheets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "depiction_recording.h"
#include "molstruct/platform/recording_dc.h"
#include "molstruct/platform/utf8.h"
#include "molstruct/render/depiction.h"
#include "molstruct/render/depiction_colors.h"
#include "molstruct/render/depiction_grid.h"
#include "support/molfile_builder.h"
#include "support/private_access.h"
#include "support/sd_records.h"

namespace molstruct {
namespace {

using testing::AtomSpec;
using testing::BondSpec;
using namespace depiction_testing;

// Ethanol-like chain with a hetero end: C-C-X, bond length 1.5.
std::vector<AtomSpec> Chain(const wchar_t* end) {
    // The given symbol lands on atom 3, the rightmost atom. BondsStopShortOfLabels relies on that
    // when it compares x alone.
    return {{0, 0, L"C"}, {1.3, 0.75, L"C"}, {2.6, 0, end}};
}

// Every text of the picture, hydrogen counts and charges included, in a 400 x 300 picture
// less the 12-pixel margin that molstruct draw leaves, with atom numbers and group names too.
TEST(DepictionLabels, NoLabelOfTheSharedRecordsIsBelowNinePixelsAt400x300) {
    const CRect inside(12, 12, 388, 288);
    for (const char* file : {"bzr.sdf", "pubchem.200.sdf", "ertl_examples.sdf"}) {
        const auto molecules = testing::ParsedMolecules(file);
        ASSERT_FALSE(molecules.empty()) << file;
        double smallest = 1e9;
        Depicter depicter;
        for (const auto& molecule : molecules) {
            // Each molecule gets a fresh context, so the texts read back below belong to this
            // molecule, while the minimum runs over the whole file.
            CRecordingDC dc;
            DepictionOptions options;
            options.numbers = AtomNumberLabels::kPositions;
            options.highlights = DetectedGroupHighlights(*molecule);
            depicter.Draw(dc, *molecule, inside, options);
            for (const DrawRecord* text : dc.RecordsOf(DrawKind::DrawText)) {
                smallest = std::min(smallest, EmPixels(*text));
            }
        }
        EXPECT_GE(smallest, 9.0) << file;
    }
}

// Labels at the edge of a fitted picture (an NH2 at the right, a subscript at the bottom), atom
// numbers and group names stay inside the rectangle given, as the atoms do.
TEST(DepictionLabels, EveryLabelOfTheSharedRecordsStaysInsideTheRectangle) {
    const CRect inside(12, 12, 388, 288);
    for (const char* file : {"bzr.sdf", "pubchem.200.sdf", "ertl_examples.sdf"}) {
        const auto molecules = testing::ParsedMolecules(file);
        ASSERT_FALSE(molecules.empty()) << file;
        Depicter depicter;
        int outside = 0;
        for (std::size_t m = 0; m < molecules.size(); ++m) {
            CRecordingDC dc;
            DepictionOptions options;
            options.numbers = AtomNumberLabels::kPositions;
            options.highlights = DetectedGroupHighlights(*molecules[m]);
            depicter.Draw(dc, *molecules[m], inside, options);
            for (const DrawRecord* text : dc.RecordsOf(DrawKind::DrawText)) {
                // The width depends on the selected font, so the font of the record is rebuilt and
                // selected before measuring. Its height is in logical units, hence the scaling of
                // the extent to pixels. The earlier font is put back before the local one is
                // destroyed, because a GDI font must not be deleted while it is selected.
                CFont font;
                font.CreateFontIndirect(&text->state.font);
                CFont* previous = dc.SelectObject(&font);
                const double width = dc.GetTextExtent(text->text).cx * kPixelsPerUnit;
                dc.SelectObject(previous);
                const Pixel corner = ToPixel(text->rect.TopLeft());
                // The middle of the capitals, from the font's ascent and cap height.
                const double em = EmPixels(*text);
                // The baseline lies one ascent below the corner and the centre of the capitals
                // half a cap height above the baseline. That comes to about 0.561 em, or 6.7
                // pixels down for an em of 12.
                const double capCentre = corner.y + (1854.0 - 1409.0 / 2) / 2048.0 * em;
                // Takes 0.3 em on either side of the centre, a little less than half the cap
                // height (0.344 em), and allows half a pixel at each edge for the rounding of
                // logical units.
                const bool in = corner.x >= inside.left - 0.5 &&
                                corner.x + width <= inside.right + 0.5 &&
                                capCentre - 0.3 * em >= inside.top - 0.5 &&
                                capCentre + 0.3 * em <= inside.bottom + 0.5;
                // The increment runs for each text that is out, but only the first three of a file
                // are described; the total is checked after the loop.
                if (!in && ++outside <= 3) {
                    ADD_FAILURE() << file << " record " << m + 1 << ": '"
                                  << ToUtf8(text->text.View()) << "' at " << corner.x << ", "
                                  << corner.y << " width " << width;
                }
            }
        }
        EXPECT_EQ(outside, 0) << file;
    }
}

// The crowded bonds are 1.5, 1.5 and about 0.014 long, so their median is still 1.5. A size taken
// from the shortest distance would collapse instead.
TEST(DepictionLabels, SizeFollowsTheMedianBondNotTheClosestAtoms) {
    // Two atoms almost on top of each other do not shrink the labels of the rest.
    auto spread = Parse({{0, 0, L"O"}, {1.5, 0, L"C"}, {3.0, 0, L"N"}}, {{1, 2}, {2, 3}});
    auto crowded = Parse({{0, 0, L"O"}, {1.5, 0, L"C"}, {3.0, 0, L"N"}, {3.01, 0.01, L"Cl"}},
                         {{1, 2}, {2, 3}, {3, 4}});
    const auto a = Depict(*spread);
    const auto b = Depict(*crowded);
    // The fourth atom also changes the extent of the molecule and so may change the fit. The sizes
    // therefore need to agree only to within half the first one.
    EXPECT_NEAR(a->metrics.fontSize, b->metrics.fontSize, 0.5 * a->metrics.fontSize);
    EXPECT_GE(b->metrics.fontSize, 9.0);
}

// Each property line gives a count and then pairs of atom and value: atom 1 gets charge +1 and
// atom 5 charge -1, atom 6 gets mass 13, and atom 7 gets radical value 2, a doublet, which is
// drawn as one dot.
TEST(DepictionLabels, ChargesIsotopesRadicalsAndHydrogens) {
    // [NH3+]-CH2-C(=O)[O-] with a 13C and a radical oxygen elsewhere.
    auto molecule =
        Parse({{0, 0, L"N"},
               {1.3, 0.75, L"C"},
               {2.6, 0, L"C"},
               {2.6, -1.5, L"O"},
               {3.9, 0.75, L"O"},
               {-1.3, 0.75, L"C"},
               {-2.6, 0, L"O"}},
              {{1, 2}, {2, 3}, {3, 4, 2}, {3, 5}, {1, 6}, {6, 7}},
              {L"M  CHG  2   1   1   5  -1", L"M  ISO  1   6  13", L"M  RAD  1   7   2"});
    const auto drawn = Depict(*molecule);
    EXPECT_EQ(TextsOf(drawn->dc, L"+").size(), 1u);
    EXPECT_EQ(TextsOf(drawn->dc, L"\u2212").size(), 1u);
    EXPECT_EQ(TextsOf(drawn->dc, L"13").size(), 1u);
    // The nitrogen's and the 13C's hydrogens, with the counts the molecule computed.
    EXPECT_EQ(TextsOf(drawn->dc, L"H").size(), 2u);
    const int nitrogenH = molecule->GetAtomAt(0).GetNumHydrogens();
    // With two bonds and a positive charge the nitrogen has room for two hydrogens. At least two
    // are required because by convention a single hydrogen carries no number, and the next check
    // looks for the number.
    ASSERT_GE(nitrogenH, 2);
    EXPECT_FALSE(TextsOf(drawn->dc, std::to_wstring(nitrogenH)).empty());
    // The radical's dot: a small opaque disc.
    int dots = 0;
    for (const DrawRecord* disc : drawn->dc.RecordsOf(DrawKind::Ellipse)) {
        // Highlight halos are ellipses too, but translucent, so a disc must have full alpha to
        // count as a radical's dot.
        dots += disc->state.fillAlpha == 255 ? 1 : 0;
    }
    EXPECT_EQ(dots, 1);
    // The charge is a superscript: smaller than the symbol and higher.
    const DrawRecord& plus = *TextsOf(drawn->dc, L"+").front();
    const DrawRecord& nitrogen = *TextsOf(drawn->dc, L"N").front();
    EXPECT_LT(EmPixels(plus), EmPixels(nitrogen));
    // Pixel y grows downward, so the higher text has the smaller y.
    EXPECT_LT(ToPixel(plus.rect.TopLeft()).y, ToPixel(nitrogen.rect.TopLeft()).y);
}

TEST(DepictionLabels, HydrogensGoToTheFreeSide) {
    struct Case {
        const char* name;
        std::vector<AtomSpec> atoms;
        bool hydrogenRightOfSymbol;
    };
    // Molfile y points up, so (0.75, -1.3) lies down to the right. The bond's horizontal direction
    // decides the side: a bond leaning right sends the hydrogen left, and one leaning left sends
    // it right. A vertical bond has no such direction, and the hydrogen then goes to the right.
    const std::vector<Case> cases = {
        {"bond to the left", {{0, 0, L"C"}, {1.5, 0, L"O"}}, true},
        {"bond to the right", {{0, 0, L"O"}, {1.5, 0, L"C"}}, false},
        {"steep bond down to the right", {{0, 0, L"O"}, {0.75, -1.3, L"C"}}, false},
        {"steep bond up to the left", {{0, 0, L"O"}, {-0.75, 1.3, L"C"}}, true},
        {"vertical bond", {{0, 0, L"O"}, {0, 1.5, L"C"}}, true},
    };
    for (const Case& c : cases) {
        auto molecule = Parse(c.atoms, {{1, 2}});
        const auto drawn = Depict(*molecule);
        const auto h = TextsOf(drawn->dc, L"H");
        const auto o = TextsOf(drawn->dc, L"O");
        ASSERT_EQ(h.size(), 1u) << c.name;
        ASSERT_EQ(o.size(), 1u) << c.name;
        // One comparison serves both sides: where false is expected, the H must not start to the
        // right of the O.
        EXPECT_EQ(h.front()->rect.left > o.front()->rect.left, c.hydrogenRightOfSymbol) << c.name;
    }
}

TEST(DepictionColors, HeteroatomsTakeTheirElementColourReadably) {
    struct Case {
        const wchar_t* symbol;
        COLORREF expected;  // RGB(1, 1, 1): only readable and of the element's hue
    };
    const std::vector<Case> cases = {
        {L"O", RGB(255, 0, 0)}, {L"N", RGB(0, 0, 255)},    {L"Cl", RGB(1, 1, 1)},
        {L"S", RGB(1, 1, 1)},   {L"Br", RGB(128, 77, 26)},
    };
    for (const Case& c : cases) {
        auto molecule = Parse(Chain(c.symbol), {{1, 2}, {2, 3}});
        const auto drawn = Depict(*molecule);
        const auto labels = TextsOf(drawn->dc, c.symbol);
        ASSERT_EQ(labels.size(), 1u);
        const COLORREF color = labels.front()->state.textColor;
        EXPECT_GE(ContrastRatio(color, RGB(255, 255, 255)), 3.0);
        // Black plus one is a marker, not a colour to match. Chlorine and sulfur have to reach the
        // contrast of 3 and differ from black, while their exact shade stays open.
        if (c.expected != RGB(1, 1, 1)) {
            EXPECT_EQ(color, c.expected);
        } else {
            EXPECT_NE(color, RGB(0, 0, 0));
        }
        // The C-X bond: half in black, half in the label's colour, meeting at its middle.
        std::map<COLORREF, int> lineColors;
        for (const DrawRecord* line : drawn->dc.RecordsOf(DrawKind::Polyline)) {
            ++lineColors[line->state.pen.lopnColor];
        }
        // Black counts the whole C-C bond and the carbon's half of the C-X bond, 1 + 1 = 2. A
        // colour that was not drawn reads as 0 from the map, so a missing half fails the
        // comparison.
        EXPECT_EQ(lineColors[RGB(0, 0, 0)], 2);
        EXPECT_EQ(lineColors[color], 1);
    }
}

TEST(DepictionColors, EveryForegroundStaysVisibleOnDarkBackgrounds) {
    auto molecules = testing::ParsedMolecules("pubchem.200.sdf");
    ASSERT_GE(molecules.size(), 20u);
    // Twenty records keep the run short, since each molecule is drawn once per background.
    molecules.resize(20);
    // And a wedge from a nitrogen to a radical oxygen: filled shapes in element colours.
    molecules.push_back(Parse({{0, 0, L"N"}, {1.5, 0, L"O"}, {-0.75, 1.3, L"C"}},
                              {{1, 2, 1, 1}, {1, 3}}, {L"M  RAD  1   2   2"}));
    for (const COLORREF background : {RGB(0, 0, 0), RGB(0, 0, 128), RGB(40, 40, 40)}) {
        DepictionOptions options;
        options.background = background;
        options.numbers = AtomNumberLabels::kPositions;
        // Counted afresh for each background, so the check after the loop shows that the brush
        // test really ran on this one.
        int filledShapes = 0;
        for (const auto& molecule : molecules) {
            CRecordingDC dc;
            DrawDepiction(dc, *molecule, kPicture, options);
            for (const DrawRecord& record : dc.Records()) {
                // Each kind of record has its colour in a different part of the state: lines in
                // the pen, texts in the text colour and shapes in the brush. A shape with a null
                // brush is a mere outline whose brush colour is not seen, so it is left out.
                if (record.kind == DrawKind::Polyline) {
                    EXPECT_GE(ContrastRatio(record.state.pen.lopnColor, background), 3.0);
                } else if (record.kind == DrawKind::DrawText) {
                    EXPECT_GE(ContrastRatio(record.state.textColor, background), 3.0);
                } else if ((record.kind == DrawKind::Polygon || record.kind == DrawKind::Ellipse) &&
                           record.state.brush.lbStyle != BS_NULL) {
                    ++filledShapes;
                    EXPECT_GE(ContrastRatio(record.state.brush.lbColor, background), 3.0);
                }
            }
        }
        EXPECT_GE(filledShapes, 3);  // the wedge's two halves and the radical's dots
    }
}

// Atom 1 at the left, atom 2 at the right; the stereo mark given.
std::unique_ptr<Drawn> StereoBond(int stereo) {
    // The marks are molfile codes: 1 is a wedge, 6 a hash and 4 either. The plain bond 1-3 gives
    // the tests a line that starts at atom 1 to measure against. All three atoms are unlabelled
    // carbons, so no label shortens a bond.
    auto molecule =
        Parse({{0, 0, L"C"}, {1.5, 0, L"C"}, {-0.75, 1.3, L"C"}}, {{1, 2, 1, stereo}, {1, 3}});
    return Depict(*molecule);
}

TEST(DepictionStereo, WedgeIsNarrowAtTheStereoAtom) {
    const auto drawn = StereoBond(1);
    const auto polygons = drawn->dc.RecordsOf(DrawKind::Polygon);
    // Both ends are carbons of one colour, so the wedge is a single polygon. Between different
    // elements it comes in two halves, as in the test on dark backgrounds.
    ASSERT_EQ(polygons.size(), 1u);
    const std::vector<CPoint>& points = polygons.front()->points;
    ASSERT_EQ(points.size(), 3u);
    // The two atoms: the ends of the plain bond 1-3 give atom 1.
    const auto lines = drawn->dc.RecordsOf(DrawKind::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    const Pixel tip = ToPixel(points[0]);
    const Pixel a1 = ToPixel(lines.front()->points[0]);
    // The check depends on the order of the points: the tip is point 0, and points 1 and 2 are the
    // corners of the wide end.
    EXPECT_LT(Distance(tip, a1), 0.5);
    const double base = Distance(ToPixel(points[1]), ToPixel(points[2]));
    EXPECT_GT(base, 2 * drawn->metrics.lineWidth);
    // The side is the hypotenuse over the bond, so it is slightly longer than the bond: a length
    // of 84 with half a base of 5 gives about 84.15, within the pixel allowed.
    EXPECT_NEAR(Distance(tip, ToPixel(points[1])), drawn->metrics.bondLength, 1.0);
    EXPECT_GT(ToPixel(points[1]).x, tip.x);  // it widens toward atom 2, on the right
}

TEST(DepictionStereo, HashLinesGrowAwayFromTheStereoAtom) {
    const auto drawn = StereoBond(6);
    const auto lines = drawn->dc.RecordsOf(DrawKind::Polyline);
    ASSERT_GE(lines.size(), 4u);                    // the plain bond and at least three hash lines
    std::vector<std::pair<double, double>> hashes;  // x of the centre, length
    for (const DrawRecord* line : lines) {
        const Pixel a = ToPixel(line->points[0]);
        const Pixel b = ToPixel(line->points[1]);
        // Hash lines are much shorter than a bond, so length alone tells them from the bond 1-3,
        // wherever it comes in the records.
        if (Distance(a, b) > 0.9 * drawn->metrics.bondLength) {
            continue;  // the plain bond
        }
        EXPECT_NEAR(a.x, b.x, 0.1);  // across the horizontal bond
        hashes.emplace_back((a.x + b.x) / 2, Distance(a, b));
    }
    // Pairs sort by x first, and atom 1 is at the left. The front is therefore the hash line
    // nearest the stereo atom and the back the one farthest from it, and their lengths are what
    // the next line compares.
    std::sort(hashes.begin(), hashes.end());
    EXPECT_LT(hashes.front().second, hashes.back().second);
}

TEST(DepictionStereo, EitherIsAWavyLine) {
    const auto wavy = StereoBond(4);
    const auto lines = wavy->dc.RecordsOf(DrawKind::Polyline);
    ASSERT_EQ(lines.size(), 3u);  // the plain bond and the wave in two halves
    // A straight bond has two points, so more than ten show a curve. With the two halves recorded
    // in succession, the middle record is one of them whether the plain bond comes first or last.
    EXPECT_GT(lines[1]->points.size(), 10u);
}

// The marks belong to the bonds: a copy of the molecule draws them, and a molecule read again
// from lines without them draws none.
TEST(DepictionStereo, MarksTravelWithTheModel) {
    const std::vector<AtomSpec> atoms = {{0, 0, L"C"}, {1.5, 0, L"C"}, {-0.75, 1.3, L"C"}};
    auto marked = Parse(atoms, {{1, 2, 1, 1}, {1, 3}});
    // Copy construction and assignment are tried separately, because either could lose the marks
    // on its own.
    CMolecule copy(*marked);
    EXPECT_EQ(Depict(copy)->dc.RecordsOf(DrawKind::Polygon).size(), 1u);
    CMolecule assigned;
    assigned = *marked;
    EXPECT_EQ(Depict(assigned)->dc.RecordsOf(DrawKind::Polygon).size(), 1u);

    const std::wstring plain = testing::Molfile(atoms, {{1, 2}, {1, 3}});
    Array<CString> lines;
    // Cuts the molfile at each newline and leaves the newline out: "ab\ncd\n" gives "ab" and "cd".
    // The loop ends when no further newline is found, so text after the last one is not added.
    for (std::size_t start = 0, end; (end = plain.find(L'\n', start)) != std::wstring::npos;
         start = end + 1) {
        lines.Add(CString(plain.substr(start, end - start).c_str()));
    }
    // Reads into the object that already holds a wedge, so a mark left over from the first read
    // would show up as a polygon below.
    MoleculeInspector::ParseLines(*marked, lines);
    // Makes sure the bonds were read; otherwise a failed read, which draws nothing, would also
    // leave the polygons empty.
    ASSERT_EQ(marked->GetNumBonds(), 2);
    EXPECT_TRUE(Depict(*marked)->dc.RecordsOf(DrawKind::Polygon).empty());
}

// A regular hexagon of carbons with the given bond orders, centred on the picture.
std::unique_ptr<CMolecule> Hexagon(const std::vector<int>& orders) {
    std::vector<AtomSpec> atoms;
    std::vector<BondSpec> bonds;
    // The list of orders needs six entries, the k-th for the bond that starts at atom k + 1.
    for (int k = 0; k < 6; ++k) {
        const double angle = k * 3.14159265358979 / 3;
        // In a regular hexagon the side equals the radius, so a radius of 1.5 gives bonds 1.5
        // long.
        atoms.push_back({1.5 * std::cos(angle), 1.5 * std::sin(angle), L"C"});
        // Atom numbers start at 1 and the modulo closes the ring: k = 4 joins 5 to 6, and k = 5
        // joins 6 to (5 + 1) % 6 + 1 = 1.
        bonds.push_back({k + 1, (k + 1) % 6 + 1, orders[static_cast<std::size_t>(k)]});
    }
    return Parse(atoms, bonds);
}

TEST(DepictionBonds, RingDoubleBondsLieInsideTheRing) {
    auto cyclohexene = Hexagon({2, 1, 1, 1, 1, 1});
    const auto drawn = Depict(*cyclohexene);
    const auto lines = drawn->dc.RecordsOf(DrawKind::Polyline);
    ASSERT_EQ(lines.size(), 7u);
    // Half of kPicture's 400 x 300. The ring has no labels to shift it, so its centre falls here.
    const Pixel centre{200, 150};
    // The six ring bonds lie at the same distance from the centre; the seventh line is inside.
    std::vector<double> distances;
    for (const DrawRecord* line : lines) {
        distances.push_back(Distance(Middle(*line), centre));
    }
    // After sorting, the inner line comes first and the six ring bonds follow, their middles 0.866
    // bond lengths from the centre. A second line drawn outside the ring would come last instead
    // and fail both checks.
    std::sort(distances.begin(), distances.end());
    EXPECT_LT(distances[0], distances[1] - 0.1 * drawn->metrics.bondLength);
    EXPECT_NEAR(distances[1], distances[6], 0.5);
}

TEST(DepictionBonds, AromaticRingsGetDashedInnerLinesOrACircle) {
    auto benzene = Hexagon({2, 1, 2, 1, 2, 1});
    DepictionOptions dashedStyle;
    dashedStyle.aromatic = AromaticBondStyle::kDashedInnerLine;
    const auto dashed = Depict(*benzene, dashedStyle);
    const Pixel centre{200, 150};
    const auto lines = dashed->dc.RecordsOf(DrawKind::Polyline);
    int inner = 0;
    for (const DrawRecord* line : lines) {
        // The middles of the ring bonds lie 0.866 bond lengths from the centre, so a limit of 0.8
        // separates them from the dashes inside.
        inner += Distance(Middle(*line), centre) < 0.8 * dashed->metrics.bondLength ? 1 : 0;
    }
    EXPECT_GE(inner, 6 * 2);  // at least two dashes per bond, all inside
    EXPECT_EQ(lines.size() - static_cast<std::size_t>(inner), 6u);

    DepictionOptions circle;
    circle.aromatic = AromaticBondStyle::kRingCircle;
    const auto circled = Depict(*benzene, circle);
    // With the circle the alternating double bonds lose their second lines, which leaves one line
    // for each side of the ring. The ellipse must have a null brush, or it would fill the ring.
    EXPECT_EQ(circled->dc.RecordsOf(DrawKind::Polyline).size(), 6u);
    const auto ellipses = circled->dc.RecordsOf(DrawKind::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses.front()->state.brush.lbStyle, BS_NULL);

    // By default Kekule input is drawn Kekule and aromatic bonds dashed, as written.
    EXPECT_EQ(Depict(*benzene)->dc.RecordsOf(DrawKind::Polyline).size(), 9u);
    // Order 4 is the molfile code for an aromatic bond. Such a ring must give as many lines by
    // default as the dashed style gave above, whereas the Kekule ring gives 6 + 3 = 9.
    auto written = Hexagon({4, 4, 4, 4, 4, 4});
    EXPECT_EQ(Depict(*written)->dc.RecordsOf(DrawKind::Polyline).size(), lines.size());
}

TEST(DepictionBonds, BondsStopShortOfLabels) {
    auto molecule = Parse(Chain(L"Cl"), {{1, 2}, {2, 3}});
    const auto drawn = Depict(*molecule);
    const DrawRecord& label = *TextsOf(drawn->dc, L"Cl").front();
    const Pixel labelLeft = ToPixel(label.rect.TopLeft());
    for (const DrawRecord* line : drawn->dc.RecordsOf(DrawKind::Polyline)) {
        for (const CPoint point : line->points) {
            // Both bonds lie to the left of the chlorine, so x alone shows whether a line runs
            // into the label. Half a pixel is allowed for rounding.
            EXPECT_LT(ToPixel(point).x, labelLeft.x + 0.5);
        }
    }
}

TEST(DepictionHighlights, HalosComeFirstAndAreTranslucent) {
    auto molecule = Parse(Chain(L"O"), {{1, 2}, {2, 3}});
    DepictionOptions options;
    options.highlights.push_back({{1, 2}, RGB(0, 170, 120), CString(L"alcohol")});
    const auto drawn = Depict(*molecule, options);
    const std::vector<DrawRecord>& records = drawn->dc.Records();
    // Starts past the last record so that the minimum below finds the first line or text. Records
    // stand in drawing order, so a last halo before that index means the halos lie beneath the
    // lines and texts.
    std::size_t firstLine = records.size();
    std::size_t lastHalo = 0;
    int halos = 0;
    for (std::size_t k = 0; k < records.size(); ++k) {
        const DrawRecord& r = records[k];
        // Alpha tells halos from other filled shapes: wedges and radical dots are also polygons
        // and ellipses, but opaque.
        const bool halo =
            (r.kind == DrawKind::Ellipse || r.kind == DrawKind::Polygon) && r.state.fillAlpha < 255;
        if (halo) {
            ++halos;
            lastHalo = k;
            EXPECT_EQ(r.state.brush.lbColor, RGB(0, 170, 120));
        }
        if (r.kind == DrawKind::Polyline || r.kind == DrawKind::DrawText) {
            firstLine = std::min(firstLine, k);
        }
    }
    EXPECT_EQ(halos, 3);  // two discs and the band between them
    EXPECT_LT(lastHalo, firstLine);
    // The name is written, and not over the oxygen's label.
    const auto name = TextsOf(drawn->dc, L"alcohol");
    ASSERT_EQ(name.size(), 1u);
    const Pixel nameCorner = ToPixel(name.front()->rect.TopLeft());
    const Pixel oxygen = ToPixel(TextsOf(drawn->dc, L"O").front()->rect.TopLeft());
    // This is the distance between the top left corners of the two texts, not the gap between
    // them; it must exceed one font size.
    EXPECT_GT(Distance(nameCorner, oxygen), drawn->metrics.fontSize);
}

TEST(DepictionNumbers, NumbersSitBesideTheirAtoms) {
    auto molecule = Parse(Chain(L"O"), {{1, 2}, {2, 3}});
    DepictionOptions options;
    options.numbers = AtomNumberLabels::kPositions;
    const auto drawn = Depict(*molecule, options);
    const auto oxygen = TextsOf(drawn->dc, L"O");
    const auto three = TextsOf(drawn->dc, L"3");
    ASSERT_EQ(oxygen.size(), 1u);
    ASSERT_EQ(three.size(), 1u);
    const double apart =
        Distance(ToPixel(oxygen.front()->rect.TopLeft()), ToPixel(three.front()->rect.TopLeft()));
    // The corners must be far enough apart for the number not to sit on the label, yet near enough
    // for it to be read as belonging to this atom.
    EXPECT_GT(apart, 0.6 * drawn->metrics.fontSize);
    EXPECT_LT(apart, 1.5 * drawn->metrics.bondLength);
    EXPECT_EQ(TextsOf(drawn->dc, L"1").size(), 1u);
    EXPECT_EQ(TextsOf(drawn->dc, L"2").size(), 1u);

    // User numbers replace the positions, at the same places.
    for (int i = 0; i < 3; ++i) {
        // Atoms are indexed from 0 here, so the three get 40, 41 and 42, and the oxygen, shown as
        // position 3, becomes 42.
        molecule->GetAtomAt(i).SetUserNumber(40 + i);
    }
    options.numbers = AtomNumberLabels::kUserNumbers;
    const auto user = Depict(*molecule, options);
    EXPECT_TRUE(TextsOf(user->dc, L"3").empty());
    const auto fortyTwo = TextsOf(user->dc, L"42");
    ASSERT_EQ(fortyTwo.size(), 1u);
    // The record behind "3" belongs to the first drawing, which is still held. "42" is wider than
    // "3", so its corner may move a little, up to half a font size.
    EXPECT_LT(
        Distance(ToPixel(fortyTwo.front()->rect.TopLeft()), ToPixel(three.front()->rect.TopLeft())),
        0.5 * drawn->metrics.fontSize);
}

TEST(DepictionSize, FixedBondLengthOrFitToTheRectangle) {
    auto molecule = Hexagon({1, 1, 1, 1, 1, 1});
    DepictionOptions fixed;
    fixed.bondLength = 25;
    // A given length is used as it is, with no fit to the picture, hence the tiny tolerance.
    EXPECT_NEAR(Depict(*molecule, fixed)->metrics.bondLength, 25, 1e-6);
    const auto fitted = Depict(*molecule);
    EXPECT_GT(fitted->metrics.bondLength, 30);
    // The fit is capped at 0.28 of the picture's height, 0.28 x 300 = 84 pixels. This ring is 1.73
    // bond lengths high, so the height alone would allow about 173.
    EXPECT_LE(fitted->metrics.bondLength, 0.28 * 300 + 1e-6);
}

TEST(DepictionGrid, EachRecordAndItsNameStayInItsCell) {
    const auto molecules = testing::ParsedMolecules("pubchem.200.sdf");
    ASSERT_GE(molecules.size(), 6u);
    std::vector<DepictionGridEntry> entries;
    for (std::size_t k = 0; k < 6; ++k) {
        // The entry takes a plain pointer, so the molecules must outlive the drawing of the grid.
        entries.push_back(
            {molecules[k].get(), CString(L"name") + CString(std::to_wstring(k).c_str()), {}});
    }
    CRecordingDC dc(96, 96, CSize(900, 400));
    const CRect sheet(0, 0, 900, 400);
    DrawDepictionGrid(dc, entries, sheet, 3, 2, DepictionOptions());
    const std::vector<CRect> cells = DepictionGridCells(dc, sheet, 3, 2);
    ASSERT_EQ(cells.size(), 6u);
    // Cells run row by row: index 4 is the second column of the second row, and cells of 300 x 200
    // put it at x 300 to 600 and y 200 to 400.
    EXPECT_EQ(cells[4], CRect(300, 200, 600, 400));
    for (std::size_t k = 0; k < 6; ++k) {
        const auto name = TextsOf(dc, L"name" + std::to_wstring(k));
        ASSERT_EQ(name.size(), 1u) << k;
        const Pixel corner = ToPixel(name.front()->rect.TopLeft());
        // Right and bottom are exclusive, so a corner on a shared border belongs to one cell and
        // not to both.
        EXPECT_TRUE(corner.x >= cells[k].left && corner.x < cells[k].right &&
                    corner.y >= cells[k].top && corner.y < cells[k].bottom)
            << k;
    }
    // Every bond of the sheet lies inside one cell.
    for (const DrawRecord* line : dc.RecordsOf(DrawKind::Polyline)) {
        const Pixel a = ToPixel(line->points.front());
        const Pixel b = ToPixel(line->points.back());
        // If both ends of a straight line are in a rectangle, the whole line is, so the ends
        // suffice. A bond that spans two cells fits neither; one pixel of slack covers rounding
        // and line ends on the border.
        const bool inOne = std::any_of(cells.begin(), cells.end(), [&](const CRect& cell) {
            return std::min(a.x, b.x) >= cell.left - 1 && std::max(a.x, b.x) <= cell.right + 1 &&
                   std::min(a.y, b.y) >= cell.top - 1 && std::max(a.y, b.y) <= cell.bottom + 1;
        });
        EXPECT_TRUE(inOne);
    }
    // Zero columns must give an empty list, since no cell width can be worked out from them.
    EXPECT_TRUE(DepictionGridCells(dc, sheet, 0, 2).empty());
}

TEST(DepictionContext, StateIsRestoredAndBadInputDrawsNothingHarmful) {
    // Bond 3-9 names an atom that does not exist and bond 1-1 joins an atom to itself; drawing
    // must get through both.
    auto molecule = Parse(Chain(L"N"), {{1, 2}, {2, 3}, {3, 9}, {1, 1}});
    CRecordingDC dc;
    // Drawing records in 0.01 mm units, not in MM_TEXT, and sets its own text colours. The mode
    // and the odd colour chosen here would therefore come back changed if the state were not
    // restored.
    dc.SetMapMode(MM_TEXT);
    const COLORREF text = dc.SetTextColor(RGB(1, 2, 3));
    static_cast<void>(text);
    DrawDepiction(dc, *molecule, kPicture, DepictionOptions());
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetFillAlpha(), 255);
    // A molecule without atoms has no extent or median bond to scale by, so drawing it must simply
    // leave no lines.
    CMolecule empty;
    CRecordingDC blank;
    DrawDepiction(blank, empty, kPicture, DepictionOptions());
    EXPECT_EQ(blank.RecordsOf(DrawKind::Polyline).size(), 0u);
}

}  // namespace
}  // namespace molstruct
