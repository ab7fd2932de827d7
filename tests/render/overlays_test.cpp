#include <gtest/gtest.h>

#include <vector>

#include "exact_molecule.h"
#include "molstruct/platform/recording_dc.h"
#include "support/recording_sink.h"

namespace molstruct {
namespace {

using M = MoleculeInspector;
using testing::Build;

const CRect kRect(0, 0, 3000, -2000);  // scale 1333.33
const CRect kTinyRect(0, 0, 16, -12);  // scale 8
constexpr long kMethod = 7;
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);

// Atoms (0, 0), (1, 0), (1, 1) and the bonds 1-2 (double) and 2-3.
void BuildThreeAtoms(CMolecule& m) {
    Build(m, {{0, 0}, {1, 0}, {1, 1}}, {{1, 2, 2}, {2, 3}});
}

void AddGroup(CMolecule& m, long method, int number, const wchar_t* name, COLORREF color,
              const std::vector<int>& atoms) {
    CAtomGroup& group = M::MethodGroups(m)[method][number];
    group.m_name = name;
    group.m_color = color;
    for (const int atom : atoms) {
        group.m_atomIndices.Add(atom);
    }
}

std::vector<const DrawRecord*> After(const CRecordingDC& dc, DrawKind kind, std::size_t first) {
    std::vector<const DrawRecord*> found;
    for (std::size_t i = first; i < dc.Records().size(); ++i) {
        if (dc.Records()[i].kind == kind) {
            found.push_back(&dc.Records()[i]);
        }
    }
    return found;
}

// Index of the first record after the bonds and labels of a plain drawing.
std::size_t OverlayStart(CMolecule& m, const CRect& rect) {
    CRecordingDC plain;
    m.Draw(&plain, rect, 0);
    return plain.Records().size();
}

TEST(SelectionOverlayTest, RedSquaresOnSelectedAtomsOnly) {
    CMolecule m;
    BuildThreeAtoms(m);
    M::Atoms(m).GetAt(0).SetSelected(true);
    M::Atoms(m).GetAt(2).SetSelected(true);
    CRecordingDC dc;
    m.DrawSelectionsAndGroups(&dc, kRect, 0);
    const auto squares = dc.RecordsOf(DrawKind::Rectangle);
    ASSERT_EQ(squares.size(), 2u);
    EXPECT_EQ(squares[0]->rect, CRect(833 - 133, -1666 - 133, 833 + 133, -1666 + 133));
    EXPECT_EQ(squares[1]->rect, CRect(2166 - 133, -333 - 133, 2166 + 133, -333 + 133));
    EXPECT_EQ(squares[0]->state.pen, (LOGPEN{PS_SOLID, {1, 0}, 0}));
    EXPECT_EQ(squares[0]->state.brush, (LOGBRUSH{BS_SOLID, 255}));
    EXPECT_EQ(dc.State().pen, (LOGPEN{PS_SOLID, {0, 0}, 0})) << "the caller's pen is back";
    EXPECT_EQ(dc.State().brush, (LOGBRUSH{BS_SOLID, RGB(255, 255, 255)}));
}

TEST(SelectionOverlayTest, SquaresArePointsAtSmallScales) {
    CMolecule m;
    BuildThreeAtoms(m);
    M::Atoms(m).GetAt(1).SetSelected(true);
    CRecordingDC dc;
    m.DrawSelectionsAndGroups(&dc, kTinyRect, 0);
    ASSERT_DOUBLE_EQ(M::Scale(m), 8.0);
    const auto squares = dc.RecordsOf(DrawKind::Rectangle);
    ASSERT_EQ(squares.size(), 1u);
    const CPoint p = M::GetAtomCoords(m, 1);
    EXPECT_EQ(squares[0]->rect, CRect(p, p));
}

TEST(GroupOverlayTest, NoMethodDrawsNothingAndAddsAnEmptyTable) {
    for (const long method : {-1L, kMethod}) {
        CMolecule m;
        BuildThreeAtoms(m);
        AddGroup(m, 99, 0, L"elsewhere", kGreen, {0, 1});
        m.SetCurrentMethod(method);
        CRecordingDC dc;
        const std::size_t start = OverlayStart(m, kRect);
        m.DrawSelectionsAndGroups(&dc, kRect, 0);
        EXPECT_EQ(dc.Records().size(), start);
        ASSERT_TRUE(M::MethodGroups(m).Contains(method));
        EXPECT_EQ(M::MethodGroups(m)[method].GetCount(), 0);
    }
}

TEST(GroupOverlayTest, DiscsThickBondsAndNameAtTheCentroid) {
    CMolecule m;
    BuildThreeAtoms(m);
    AddGroup(m, kMethod, 0, L"amide", kGreen, {0, 1});
    m.SetCurrentMethod(kMethod);
    m.SetShowAllGroups(true);
    CRecordingDC dc;
    const std::size_t start = OverlayStart(m, kRect);
    m.DrawSelectionsAndGroups(&dc, kRect, RGB(250, 250, 250));

    const auto discs = After(dc, DrawKind::Ellipse, start);
    ASSERT_EQ(discs.size(), 2u);
    EXPECT_EQ(discs[0]->rect, CRect(833 - 266, -1666 - 266, 833 + 266, -1666 + 266));
    EXPECT_EQ(discs[1]->rect, CRect(2166 - 266, -1666 - 266, 2166 + 266, -1666 + 266));
    EXPECT_EQ(discs[0]->state.brush, (LOGBRUSH{BS_SOLID, kGreen}));
    EXPECT_EQ(discs[0]->state.pen, (LOGPEN{PS_SOLID, {0, 0}, 0}))
        << "outlined with the caller's pen";

    // Both lines of the double bond 1-2, none of the bond 2-3 with one end outside.
    const auto thick = After(dc, DrawKind::Polyline, start);
    ASSERT_EQ(thick.size(), 2u);
    EXPECT_EQ(thick[0]->points, (std::vector<CPoint>{{833, -1666}, {2166, -1666}}));
    EXPECT_EQ(thick[1]->points,
              (std::vector<CPoint>{{833 + 106, -1666 - 133}, {2166 - 106, -1666 - 133}}));
    EXPECT_EQ(thick[0]->state.pen, (LOGPEN{PS_SOLID, {88, 0}, kGreen}));

    const auto names = After(dc, DrawKind::DrawText, start);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0]->text, CString(L"amide"));
    EXPECT_EQ(names[0]->rect, CRect((833 + 2166) / 2, -1666, 3000, -2000));
    EXPECT_EQ(names[0]->state.textColor, kGreen);
    EXPECT_EQ(names[0]->state.bkColor, RGB(250, 250, 250));
    EXPECT_EQ(names[0]->state.bkMode, OPAQUE);
    EXPECT_EQ(names[0]->state.font.lfHeight, 0) << "the caller's font";

    EXPECT_EQ(dc.GetTextColor(), 0u);
    EXPECT_EQ(dc.State().pen, (LOGPEN{PS_SOLID, {0, 0}, 0}));
    EXPECT_EQ(dc.State().brush, (LOGBRUSH{BS_SOLID, RGB(255, 255, 255)}));
}

TEST(GroupOverlayTest, LayersStackBondsTextSquaresGroups) {
    CMolecule m;
    Build(m, {{0, 0, L"O"}, {1, 0}, {1, 1}}, {{1, 2}, {2, 3}});
    M::Atoms(m).GetAt(0).SetSelected(true);
    AddGroup(m, kMethod, 0, L"g", kGreen, {0, 1});
    m.SetCurrentMethod(kMethod);
    CRecordingDC dc;
    m.DrawSelectionsAndGroups(&dc, kRect, 0);
    std::vector<DrawKind> kinds;
    for (const DrawRecord& record : dc.Records()) {
        if (kinds.empty() || kinds.back() != record.kind) {
            kinds.push_back(record.kind);
        }
    }
    EXPECT_EQ(kinds,
              (std::vector<DrawKind>{DrawKind::Polyline, DrawKind::DrawText, DrawKind::Rectangle,
                                     DrawKind::Ellipse, DrawKind::Polyline, DrawKind::DrawText}));
}

TEST(GroupOverlayTest, EmptyGroupWritesItsNameAtTheOrigin) {
    CMolecule m;
    BuildThreeAtoms(m);
    AddGroup(m, kMethod, 3, L"none", kBlue, {});
    m.SetCurrentMethod(kMethod);
    CRecordingDC dc;
    const std::size_t start = OverlayStart(m, kRect);
    m.DrawSelectionsAndGroups(&dc, kRect, 0);
    EXPECT_TRUE(After(dc, DrawKind::Ellipse, start).empty());
    EXPECT_TRUE(After(dc, DrawKind::Polyline, start).empty());
    const auto names = After(dc, DrawKind::DrawText, start);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0]->rect.TopLeft(), CPoint(0, 0));
}

TEST(GroupOverlayTest, LaterGroupsPaintOverEarlierOnes) {
    CMolecule m;
    BuildThreeAtoms(m);
    AddGroup(m, kMethod, 5, L"late", kBlue, {1});
    AddGroup(m, kMethod, 2, L"early", kGreen, {1, 2});
    m.SetCurrentMethod(kMethod);
    CRecordingDC dc;
    const std::size_t start = OverlayStart(m, kRect);
    m.DrawSelectionsAndGroups(&dc, kRect, 0);
    const auto discs = After(dc, DrawKind::Ellipse, start);
    ASSERT_EQ(discs.size(), 3u);
    EXPECT_EQ(discs[0]->state.brush.lbColor, kGreen);
    EXPECT_EQ(discs.back()->state.brush.lbColor, kBlue);
    EXPECT_EQ(discs.back()->rect, discs[0]->rect) << "atom 1 shows the later group's disc";
}

TEST(GroupOverlayTest, SizesAtSmallScales) {
    CMolecule m;
    BuildThreeAtoms(m);
    AddGroup(m, kMethod, 0, L"g", kGreen, {0, 1});
    m.SetCurrentMethod(kMethod);
    CRecordingDC dc;
    const std::size_t start = OverlayStart(m, kTinyRect);
    m.DrawSelectionsAndGroups(&dc, kTinyRect, 0);
    const auto discs = After(dc, DrawKind::Ellipse, start);
    ASSERT_EQ(discs.size(), 2u);
    const CPoint p = M::GetAtomCoords(m, 0);
    EXPECT_EQ(discs[0]->rect, CRect(p.x - 1, p.y - 1, p.x + 1, p.y + 1));
    const auto thick = After(dc, DrawKind::Polyline, start);
    ASSERT_FALSE(thick.empty());
    EXPECT_EQ(thick[0]->state.pen.lopnWidth.x, 0);
}

TEST(GroupOverlayTest, IndicesOutsideTheAtomListDrawAtTheOriginOnly) {
    testing::RecordingSink sink;
    CMolecule m;
    BuildThreeAtoms(m);
    AddGroup(m, kMethod, 0, L"odd", kGreen, {0, 99, -4, 1});
    m.SetCurrentMethod(kMethod);
    CRecordingDC dc;
    const std::size_t start = OverlayStart(m, kRect);
    m.DrawSelectionsAndGroups(&dc, kRect, 0);
    const auto discs = After(dc, DrawKind::Ellipse, start);
    ASSERT_EQ(discs.size(), 4u);
    EXPECT_EQ(discs[1]->rect, CRect(-266, -266, 266, 266));
    EXPECT_EQ(discs[2]->rect, CRect(-266, -266, 266, 266));
    EXPECT_EQ(After(dc, DrawKind::Polyline, start).size(), 2u) << "bond 1-2 still counts";
    const auto names = After(dc, DrawKind::DrawText, start);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0]->rect.TopLeft(), CPoint((833 + 2166) / 4, -1666 * 2 / 4));
    EXPECT_TRUE(sink.Texts().empty());
}

}  // namespace
}  // namespace molstruct
