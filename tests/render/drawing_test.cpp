#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "exact_molecule.h"
#include "molstruct/platform/metafile_dc.h"
#include "molstruct/platform/recording_dc.h"
#include "molstruct/platform/svg/svg_dc.h"
#include "support/recording_sink.h"

namespace molstruct {
namespace {

using M = MoleculeInspector;
using testing::Build;

const CRect kRect(0, 0, 3000, -2000);

std::vector<std::vector<CPoint>> Lines(const CRecordingDC& dc) {
    std::vector<std::vector<CPoint>> lines;
    for (const DrawRecord* record : dc.RecordsOf(DrawKind::Polyline)) {
        lines.push_back(record->points);
    }
    return lines;
}

struct TextAt {
    std::wstring text;
    CPoint topLeft;
    LONG fontHeight;
    LONG fontWidth;
    bool operator==(const TextAt&) const = default;
};

void PrintTo(const TextAt& t, std::ostream* os) {
    *os << "(" << std::string(t.text.begin(), t.text.end()) << " at " << t.topLeft.x << ","
        << t.topLeft.y << " font " << t.fontHeight << "/" << t.fontWidth << ")";
}

std::vector<TextAt> Texts(const CRecordingDC& dc) {
    std::vector<TextAt> texts;
    for (const DrawRecord* record : dc.RecordsOf(DrawKind::DrawText)) {
        texts.push_back({record->text.GetString(), record->rect.TopLeft(),
                         record->state.font.lfHeight, record->state.font.lfWidth});
    }
    return texts;
}

struct BondCase {
    const char* name;
    CPoint from;
    CPoint to;
    int order;
    std::vector<std::vector<CPoint>> lines;
};

class BondGeometryTest : public ::testing::TestWithParam<BondCase> {};

TEST_P(BondGeometryTest, DrawsTheLinesOfItsOrder) {
    const BondCase& c = GetParam();
    CMolecule m;
    CRecordingDC dc;
    M::DrawBond(m, &dc, c.from.x, c.from.y, c.to.x, c.to.y, c.order);
    EXPECT_EQ(Lines(dc), c.lines);
    EXPECT_TRUE(dc.RecordsOf(DrawKind::LineTo).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Orders, BondGeometryTest,
    ::testing::Values(
        BondCase{"single", {0, 0}, {1000, 0}, 1, {{{0, 0}, {1000, 0}}}},
        BondCase{"zero", {0, 0}, {1000, 0}, 0, {{{0, 0}, {1000, 0}}}},
        BondCase{"negative", {0, 0}, {1000, 0}, -3, {{{0, 0}, {1000, 0}}}},
        BondCase{"double", {0, 0}, {1000, 0}, 2, {{{0, 0}, {1000, 0}}, {{80, -100}, {920, -100}}}},
        BondCase{"triple",
                 {0, 0},
                 {1000, 0},
                 3,
                 {{{0, 0}, {1000, 0}}, {{0, -100}, {1000, -100}}, {{0, 100}, {1000, 100}}}},
        BondCase{"diagonalDouble",
                 {0, 0},
                 {600, 800},
                 2,
                 {{{0, 0}, {600, 800}}, {{128, 4}, {632, 676}}}},
        BondCase{
            "aromatic", {0, 0}, {1000, 0}, 4, {{{0, 0}, {1000, 0}}, {{80, -100}, {920, -100}}}},
        BondCase{"five",
                 {0, 0},
                 {1000, 0},
                 5,
                 {{{0, 0}, {1000, 0}},
                  {{80, -100}, {920, -100}},
                  {{0, 100}, {1000, 100}},
                  {{0, -300}, {1000, -300}},
                  {{0, -400}, {1000, -400}}}},
        BondCase{"pointDouble", {5, 5}, {5, 5}, 2, {{{5, 5}, {5, 5}}, {{5, 5}, {5, 5}}}},
        // Far-apart ends: the squares do not fit an int, the geometry stays exact.
        BondCase{"long",
                 {0, 0},
                 {100000, 0},
                 2,
                 {{{0, 0}, {100000, 0}}, {{8000, -10000}, {92000, -10000}}}}),
    [](const ::testing::TestParamInfo<BondCase>& info) { return std::string(info.param.name); });

// A bond type of three digits draws that many lines; a larger one (V3000 has no such bound)
// draws no more, so that a pass over it ends.
TEST(DrawTest, ABondDrawsAtMostTheLinesThatThreeDigitsCanAskFor) {
    CMolecule m;
    for (const auto& [order, lines] : {std::pair{999, 999}, std::pair{1000, 999},
                                       std::pair{std::numeric_limits<int>::max(), 999}}) {
        CRecordingDC dc;
        M::DrawBond(m, &dc, 0, 0, 1000, 0, order);
        const auto drawn = dc.RecordsOf(DrawKind::Polyline);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(lines)) << order;
        EXPECT_EQ(drawn.back()->points, (std::vector<CPoint>{{0, -99800}, {1000, -99800}}));
    }
}

// The shortened line of an aromatic bond is dashed in the width and colour of the context's pen;
// the lines of other orders keep that pen, and the pen is selected again afterwards.
TEST(DrawTest, AromaticBondDashesItsShortLineWithTheCurrentPen) {
    CMolecule m;
    CRecordingDC dc;
    CPen red(PS_SOLID, 30, RGB(255, 0, 0));
    CPen* stock = dc.SelectObject(&red);
    for (const int order : {2, 3, 4, 5}) {
        M::DrawBond(m, &dc, 0, 0, 1000, 0, order);
    }
    std::vector<UINT> styles;
    for (const DrawRecord* line : dc.RecordsOf(DrawKind::Polyline)) {
        styles.push_back(line->state.pen.lopnStyle);
        EXPECT_EQ(line->state.pen.lopnWidth, CPoint(30, 0));
        EXPECT_EQ(line->state.pen.lopnColor, RGB(255, 0, 0));
    }
    const UINT s = PS_SOLID;
    EXPECT_EQ(styles, (std::vector<UINT>{s, s, s, s, s, s, PS_DASH, s, s, s, s, s}));
    EXPECT_EQ(dc.SelectObject(stock), &red);

    // A pen that draws nothing stays: the bond stays invisible.
    dc.ClearRecords();
    dc.SelectStockObject(NULL_PEN);
    M::DrawBond(m, &dc, 0, 0, 1000, 0, 4);
    for (const DrawRecord* line : dc.RecordsOf(DrawKind::Polyline)) {
        EXPECT_EQ(line->state.pen.lopnStyle, PS_NULL);
    }
}

// Phenol with aromatic ring bonds, placed as in docs/images/aromatic.mol.
void BuildAromaticPhenol(CMolecule& m) {
    Build(m,
          {{0, 1},
           {-0.866, 0.5},
           {-0.866, -0.5},
           {0, -1},
           {0.866, -0.5},
           {0.866, 0.5},
           {0, 2, L"O", 1}},
          {{1, 2, 4}, {2, 3, 4}, {3, 4, 4}, {4, 5, 4}, {5, 6, 4}, {6, 1, 4}, {1, 7, 1}});
}

TEST(DrawTest, AromaticRingDrawsTwoLinesPerBondInsideTheRectangle) {
    CMolecule m;
    BuildAromaticPhenol(m);
    CRecordingDC dc;
    m.Draw(&dc, kRect, RGB(255, 255, 255));
    const std::vector<const DrawRecord*> lines = dc.RecordsOf(DrawKind::Polyline);
    ASSERT_EQ(lines.size(), 13u);
    int dashed = 0;
    for (const DrawRecord* line : lines) {
        dashed += line->state.pen.lopnStyle == PS_DASH ? 1 : 0;
        for (const CPoint& p : line->points) {
            EXPECT_GT(p.x, kRect.left);
            EXPECT_LT(p.x, kRect.right);
            EXPECT_LT(p.y, kRect.top);
            EXPECT_GT(p.y, kRect.bottom);
        }
    }
    EXPECT_EQ(dashed, 6);

    // The SVG context writes the dashed pen as a dash pattern.
    CSvgDC svg(400, 300);
    CRect pixels(10, 10, 390, 290);
    svg.SetMapMode(MM_HIMETRIC);
    svg.DPtoLP(&pixels);
    m.Draw(&svg, pixels, RGB(255, 255, 255));
    const std::string document = svg.GetDocument();
    std::size_t count = 0;
    for (std::size_t at = document.find("stroke-dasharray"); at != std::string::npos;
         at = document.find("stroke-dasharray", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 6u);
}

// Atoms (0, 0), (1, 0), (1, 1): fitted into kRect they land on (833, -1666), (2166, -1666) and
// (2166, -333), with a big font of -380 x 173 and a small one of -253 x 115.
void BuildThreeAtoms(CMolecule& m) {
    Build(m, {{0, 0, L"O", 1}, {1, 0, L"N", 2, 2}, {1, 1, L"C", 3, -1, 1}}, {{1, 2, 1}, {2, 3, 2}});
}

// Logical width of one character: its advance over the font's average width, times the
// average width asked for.
int Width(int advance, int fontWidth) {
    return static_cast<int>(std::lround(advance * fontWidth / 904.0));
}

TEST(DrawTest, LaysOutLabelsWithSubscriptsAndCharges) {
    CMolecule m;
    BuildThreeAtoms(m);
    CRecordingDC dc;
    m.Draw(&dc, kRect, RGB(255, 255, 255));

    EXPECT_EQ(Lines(dc), (std::vector<std::vector<CPoint>>{{{833, -1666}, {2166, -1666}},
                                                           {{2166, -1666}, {2166, -333}},
                                                           {{2299, -1560}, {2299, -439}}}))
        << "second line of the double bond: to the right, shortened";

    const int o = Width(1593, 173);    // 305
    const int h = Width(1479, 173);    // 283
    const int n = Width(1479, 173);    // 283
    const int two = Width(1139, 115);  // 145
    const int top = -1666 + 190;
    const int oLeft = 833 - o / 2;
    const int nLeft = 2166 - n / 2;
    EXPECT_EQ(Texts(dc), (std::vector<TextAt>{
                             {L"O", {oLeft, top}, -380, -173},
                             {L"H", {oLeft + o, top}, -380, -173},
                             {L"N", {nLeft, top}, -380, -173},
                             {L"H", {nLeft + n, top}, -380, -173},
                             {L"2", {nLeft + n + h, top - 253}, -253, -115},
                             {L"2+", {nLeft + n + h + two, top + 126}, -253, -115},
                         }));
    for (const DrawRecord* text : dc.RecordsOf(DrawKind::DrawText)) {
        EXPECT_EQ(text->rect.BottomRight(), CPoint(3000, -2000));
        EXPECT_EQ(text->format, DT_VCENTER);
        EXPECT_EQ(text->state.bkMode, OPAQUE);
        EXPECT_EQ(text->state.textColor, 0u);
        EXPECT_EQ(text->state.mapMode, MM_HIMETRIC);
        EXPECT_STREQ(text->state.font.lfFaceName, L"Arial");
    }
    // The molecule keeps the small font's size.
    EXPECT_EQ(M::LogFont(m).lfHeight, -253);
    EXPECT_EQ(M::LogFont(m).lfWidth, -115);
}

TEST(DrawTest, SetsUpAndRestoresTheContext) {
    CMolecule m;
    BuildThreeAtoms(m);
    CRecordingDC dc;
    CFont callerFont;
    LOGFONTW description;
    description.lfHeight = -77;
    callerFont.CreateFontIndirect(&description);
    dc.SelectObject(&callerFont);
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetBkMode(TRANSPARENT);

    m.Draw(&dc, kRect, RGB(10, 20, 30));

    for (const DrawRecord& record : dc.Records()) {
        EXPECT_EQ(record.state.mapMode, MM_HIMETRIC);
        EXPECT_EQ(record.state.bkColor, RGB(10, 20, 30));
    }
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.State().font.lfHeight, -77);
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetBkColor(), RGB(10, 20, 30)) << "background colour is left as set";
    EXPECT_EQ(dc.GetBkMode(), OPAQUE) << "background mode is left opaque";
    EXPECT_EQ(dc.SelectObject(&callerFont), &callerFont);
}

TEST(DrawTest, UsesTheMoleculesMappingMode) {
    CMolecule m;
    BuildThreeAtoms(m);
    m.SetMapMode(MM_LOMETRIC);
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    m.Draw(&dc, kRect, 0);
    ASSERT_FALSE(dc.Records().empty());
    EXPECT_EQ(dc.Records().front().state.mapMode, MM_LOMETRIC);
    EXPECT_EQ(dc.GetMapMode(), MM_TWIPS);
}

TEST(DrawTest, RefusesUpsideDownRectangles) {
    for (const CRect& rect : {CRect(0, 0, 3000, 100), CRect(100, 0, 0, -100)}) {
        CMolecule m;
        BuildThreeAtoms(m);
        M::DrawRect(m) = CRect(1, 2, 3, 4);
        CRecordingDC dc;
        m.DrawSelectionsAndGroups(&dc, rect, RGB(9, 9, 9));
        EXPECT_TRUE(dc.Records().empty());
        EXPECT_EQ(M::DrawRect(m), CRect(1, 2, 3, 4));
        EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
        EXPECT_FALSE(M::MethodGroups(m).Contains(-1)) << "not even the group lookup runs";
    }
}

TEST(DrawTest, LeavesAMetafilesMappingModeAlone) {
    CMolecule m;
    BuildThreeAtoms(m);
    CMetaFileDC metafile;
    m.Draw(&metafile, kRect, 0);
    ASSERT_FALSE(metafile.Records().empty());
    for (const DrawRecord& record : metafile.Records()) {
        EXPECT_EQ(record.state.mapMode, MM_TEXT);
    }

    // Played into a context in the molecule's mode, the same logical drawing arrives.
    CRecordingDC direct;
    m.Draw(&direct, kRect, 0);
    CRecordingDC target;
    target.SetMapMode(MM_HIMETRIC);
    EXPECT_TRUE(metafile.Play(&target));
    EXPECT_EQ(Lines(target), Lines(direct));
    EXPECT_EQ(Texts(target), Texts(direct));
}

TEST(DrawTest, CarbonGetsNoTextButOtherSymbolsDo) {
    CMolecule m;
    Build(m, {{0, 0, L"C", 3, 2, 1}, {1, 0, L"c"}, {2, 0, L"Cl"}, {3, 0, L"N", 0, 0, 2}});
    EXPECT_EQ(M::Label(m, 0), CString(L"C:H3"));
    EXPECT_EQ(M::Label(m, 3), CString(L"N::"));
    CRecordingDC dc;
    m.Draw(&dc, CRect(0, 0, 4000, -1000), 0);
    std::wstring drawn;
    for (const TextAt& text : Texts(dc)) {
        drawn += text.text;
    }
    EXPECT_EQ(drawn, L"cClN::");
}

TEST(DrawTest, LabelsAndCharges) {
    CMolecule m;
    Build(m, {{0, 0, L"O", 1}, {1, 0, L"N", 2}, {2, 0, L"S", 0, -3}, {3, 0, L"Na", 0, 1}});
    EXPECT_EQ(M::Label(m, 0), CString(L"OH"));
    EXPECT_EQ(M::Label(m, 1), CString(L"NH2"));
    CRecordingDC dc;
    m.Draw(&dc, CRect(0, 0, 4000, -1000), 0);
    std::vector<std::wstring> drawn;
    for (const TextAt& text : Texts(dc)) {
        drawn.push_back(text.text);
    }
    EXPECT_EQ(drawn, (std::vector<std::wstring>{L"O", L"H", L"N", L"H", L"2", L"S", L"3-", L"N",
                                                L"a", L"+"}));
}

TEST(DrawTest, NumbersEveryAtomBesideIt) {
    CMolecule m;
    BuildThreeAtoms(m);
    M::Atoms(m).GetAt(2).SetUserNumber(42);
    CRecordingDC dc;
    m.DrawWithNumbers(&dc, kRect, 0);
    EXPECT_EQ(Lines(dc).size(), 3u);
    EXPECT_EQ(Texts(dc), (std::vector<TextAt>{
                             {L"1", {833 + 173, -1666 + 190}, -380, -173},
                             {L"2", {2166 + 173, -1666 + 190}, -380, -173},
                             {L"42", {2166 + 173, -333 + 190}, -380, -173},
                         }));
}

TEST(DrawTest, BadBondAtomNumbersAreSkippedOrEndAtTheOrigin) {
    testing::RecordingSink sink;
    CMolecule m;
    Build(m, {{0, 0}, {1, 0}, {1, 1}},
          {{0, 2}, {2, 0}, {1, 99}, {-5, 2}, {INT_MIN, 1}, {INT_MAX, INT_MAX, 2}});
    CRecordingDC dc;
    m.Draw(&dc, kRect, 0);
    EXPECT_EQ(Lines(dc), (std::vector<std::vector<CPoint>>{
                             {{833, -1666}, {0, 0}},
                             {{0, 0}, {2166, -1666}},
                             {{0, 0}, {833, -1666}},
                             {{0, 0}, {0, 0}},
                             {{0, 0}, {0, 0}},
                         }));
    EXPECT_TRUE(sink.Texts().empty());
}

TEST(DrawTest, AMoleculeWithoutExtentDrawsWithoutFailing) {
    CMolecule m;
    Build(m, {{0, 0, L"N"}, {0, 0, L"O", 0, 1}}, {{1, 2, 2}});
    CRecordingDC dc;
    m.DrawSelectionsAndGroups(&dc, kRect, 0);
    EXPECT_EQ(dc.RecordsOf(DrawKind::Polyline).size(), 2u);
    EXPECT_EQ(dc.RecordsOf(DrawKind::DrawText).size(), 3u);
}

TEST(DrawTest, NullContextIsIgnored) {
    CMolecule m;
    BuildThreeAtoms(m);
    m.Draw(nullptr, kRect, 0);
    EXPECT_EQ(M::DrawRect(m), CRect());
}

}  // namespace
}  // namespace molstruct
