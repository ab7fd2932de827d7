#include <gtest/gtest.h>

#include <climits>
#include <cwchar>

#include "molstruct/platform/metafile_dc.h"
#include "molstruct/platform/recording_dc.h"
#include "molstruct/platform/svg/font_metrics.h"

namespace molstruct {
namespace {

struct ModeCase {
    int mode;
    int unitsPerInch;
};

// One inch in each mode is dpi pixels, and y grows upwards in all but MM_TEXT.
TEST(MappingTest, OneInchIsTheResolutionInEveryMode) {
    for (const ModeCase c :
         {ModeCase{MM_LOMETRIC, 254}, ModeCase{MM_HIMETRIC, 2540}, ModeCase{MM_LOENGLISH, 100},
          ModeCase{MM_HIENGLISH, 1000}, ModeCase{MM_TWIPS, 1440}}) {
        CRecordingDC dc(96, 300);
        EXPECT_EQ(dc.SetMapMode(c.mode), MM_TEXT);
        CPoint p(c.unitsPerInch, c.unitsPerInch);
        dc.LPtoDP(&p);
        EXPECT_EQ(p, CPoint(96, -300)) << c.mode;
        dc.DPtoLP(&p);
        EXPECT_EQ(p, CPoint(c.unitsPerInch, c.unitsPerInch)) << c.mode;
    }
}

TEST(MappingTest, OriginsAndRounding) {
    CRecordingDC dc(96, 96);
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetViewportOrg(10, 20);
    dc.SetWindowOrg(100, -200);
    CPoint p(100 + 2540, -200 - 2540);
    dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(10 + 96, 20 + 96));
    // 13 logical units are 0.49 pixel, 14 are 0.53: rounded to the nearest pixel.
    CPoint q[2] = {{100 + 13, -200}, {100 + 14, -200}};
    dc.LPtoDP(q, 2);
    EXPECT_EQ(q[0], CPoint(10, 20));
    EXPECT_EQ(q[1], CPoint(11, 20));
    // A client rectangle becomes a logical one with top above bottom.
    CRect client(10, 20, 10 + 96, 20 + 48);
    dc.DPtoLP(&client);
    EXPECT_EQ(client, CRect(100, -200, 100 + 2540, -200 - 1270));
}

TEST(MappingTest, TextModeIsPixelsAndUnknownModesAreRefused) {
    CRecordingDC dc;
    dc.SetViewportOrg(5, 5);
    CPoint p(1, 2);
    dc.LPtoDP(&p);
    EXPECT_EQ(p, CPoint(6, 7));
    EXPECT_EQ(dc.SetMapMode(0), 0);
    EXPECT_EQ(dc.SetMapMode(9), 0);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    // Far coordinates saturate instead of overflowing.
    dc.SetMapMode(MM_TWIPS);
    CPoint far(INT_MAX, INT_MIN);
    dc.LPtoDP(&far);
    dc.SetMapMode(MM_TEXT);
    CPoint extreme(INT_MAX, INT_MAX);
    dc.LPtoDP(&extreme);
    EXPECT_EQ(extreme, CPoint(INT_MAX, INT_MAX));
}

TEST(SelectObjectTest, ReturnsThePreviousObject) {
    CRecordingDC dc;
    CPen red(PS_SOLID, 3, RGB(255, 0, 0));
    CPen dashed(PS_DASH, 1, 0);
    CPen* stock = dc.SelectObject(&red);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(dc.SelectObject(&dashed), &red);
    EXPECT_EQ(dc.State().pen, (LOGPEN{PS_DASH, {1, 0}, 0}));
    EXPECT_EQ(dc.SelectObject(stock), &dashed);
    EXPECT_EQ(dc.State().pen, (LOGPEN{PS_SOLID, {0, 0}, 0}));

    CPen never;
    EXPECT_EQ(dc.SelectObject(&never), nullptr) << "an object not created is refused";
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
    EXPECT_EQ(dc.State().pen, (LOGPEN{PS_SOLID, {0, 0}, 0}));

    CBrush blue(RGB(0, 0, 255));
    CGdiObject* previousBrush = dc.SelectObject(static_cast<CGdiObject*>(&blue));
    EXPECT_EQ(dc.State().brush.lbColor, RGB(0, 0, 255));
    dc.SelectStockObject(NULL_BRUSH);
    EXPECT_EQ(dc.State().brush.lbStyle, BS_NULL);
    dc.SelectObject(previousBrush);
    EXPECT_EQ(dc.State().brush, (LOGBRUSH{BS_SOLID, RGB(255, 255, 255)}));

    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 10, 10));
    EXPECT_EQ(dc.SelectObject(&bitmap), nullptr) << "only memory contexts take bitmaps";
}

TEST(FontTest, KeepsItsDescription) {
    LOGFONTW description;
    description.lfHeight = -380;
    description.lfWidth = -173;
    std::wcscpy(description.lfFaceName, L"Arial");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&description));
    EXPECT_FALSE(font.CreateFontIndirect(&description)) << "created once";
    LOGFONTW back;
    EXPECT_EQ(font.GetLogFont(&back), static_cast<int>(sizeof(LOGFONTW)));
    EXPECT_EQ(back.lfHeight, -380);
    EXPECT_EQ(back.lfWidth, -173);
    EXPECT_STREQ(back.lfFaceName, L"Arial");
    font.DeleteObject();
    EXPECT_EQ(font.GetLogFont(&back), 0);
}

CRect Measure(CDC& dc, const wchar_t* text, LONG height, LONG width, UINT format = 0) {
    LOGFONTW description;
    description.lfHeight = height;
    description.lfWidth = width;
    CFont font;
    font.CreateFontIndirect(&description);
    CFont* previous = dc.SelectObject(&font);
    CRect box(100, 200, 100, 200);
    dc.DrawText(text, -1, &box, DT_CALCRECT | format);
    dc.SelectObject(previous);
    return box;
}

TEST(TextMeasureTest, AdvanceWidthsOfLiberationSans) {
    EXPECT_EQ(GetLabelFontMetrics().unitsPerEm, 2048);
    EXPECT_EQ(GetLabelFontMetrics().averageCharWidth, 904);
    EXPECT_EQ(GetLabelFontAdvance(L'H'), 1479);
    EXPECT_EQ(GetLabelFontAdvance(L'i'), 455);
    EXPECT_EQ(GetLabelFontAdvance(L'\u00C5'), 1366);
    EXPECT_EQ(GetLabelFontAdvance(L'\u4E00'), GetLabelFontMetrics().missingAdvance);

    CRecordingDC dc;
    // An em of 2048 pixels: widths are the advances; the cell is ascent plus descent.
    EXPECT_EQ(Measure(dc, L"Hi", -2048, 0), CRect(100, 200, 100 + 1479 + 455, 200 + 2288));
    // An average width twice the natural one stretches the text twice.
    EXPECT_EQ(Measure(dc, L"Hi", -2048, 2 * 904).Width(), 2 * (1479 + 455));
    // A positive height is the cell height.
    EXPECT_EQ(Measure(dc, L"H", 2288, 0).Width(), 1479);
    // Lines stack; the widest decides the width. Single-line text ignores the breaks.
    EXPECT_EQ(Measure(dc, L"H\nHH\r\nH", -2048, 0),
              CRect(100, 200, 100 + 2 * 1479, 200 + 3 * 2288));
    EXPECT_EQ(Measure(dc, L"", -2048, 0), CRect(100, 200, 100, 200));
}

TEST(TextMeasureTest, MetricModesMeasureInLogicalUnitsWithYUpwards) {
    for (const int dpi : {96, 300}) {
        CRecordingDC dc(dpi, dpi);
        dc.SetMapMode(MM_HIMETRIC);
        const CRect box = Measure(dc, L"N", -380, -173);
        EXPECT_EQ(box.Width(), 283) << "1479 x 173 / 904 at " << dpi << " dpi";
        EXPECT_EQ(box.Height(), -425) << "a cell of 380 x 2288 / 2048 below the top";
    }
}

TEST(DrawTextTest, PlacesAndClipsToTheBox) {
    CRecordingDC dc;
    LOGFONTW description;
    description.lfHeight = -2048;
    CFont font;
    font.CreateFontIndirect(&description);
    dc.SelectObject(&font);
    CRect box(0, 0, 10000, 10000);
    EXPECT_EQ(dc.DrawText(L"H", -1, &box, DT_VCENTER), 2288);
    ASSERT_EQ(dc.RecordsOf(DrawKind::DrawText).size(), 1u);
    EXPECT_EQ(dc.Records()[0].rect, box) << "drawing leaves the box alone";
    // Text clipped to a box without area is recorded all the same.
    CRect empty(0, 0, 0, 0);
    dc.DrawText(L"H", -1, &empty, 0);
    EXPECT_EQ(dc.RecordsOf(DrawKind::DrawText).size(), 2u);
    EXPECT_EQ(dc.DrawText(nullptr, -1, &box, 0), 0);
    EXPECT_EQ(dc.DrawText(L"x", -1, nullptr, 0), 0);
}

TEST(ClipTest, IntersectsInDeviceUnits) {
    CRecordingDC dc(96, 96, CSize(200, 100));
    CRect box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 200, 100));
    dc.SetMapMode(MM_LOENGLISH);
    EXPECT_EQ(dc.IntersectClipRect(0, 0, 100, -50), SIMPLEREGION);
    EXPECT_EQ(dc.State().clipBox, CRect(0, 0, 96, 48));
    dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(dc.IntersectClipRect(50, 10, 300, 300), SIMPLEREGION);
    EXPECT_EQ(dc.State().clipBox, CRect(50, 10, 96, 48));
    EXPECT_EQ(dc.IntersectClipRect(500, 500, 600, 600), NULLREGION);
    dc.SelectClipRgn(nullptr);
    EXPECT_FALSE(dc.State().clipped);
}

TEST(RecordingTest, RecordsPrimitivesWithTheirState) {
    CRecordingDC dc;
    dc.SetMapMode(MM_HIMETRIC);
    CPen pen(PS_SOLID, 88, RGB(1, 2, 3));
    dc.SelectObject(&pen);
    dc.MoveTo(1, 2);
    dc.LineTo(3, 4);
    dc.LineTo(5, 6);
    const CPoint line[3] = {{0, 0}, {1, 1}, {2, 0}};
    EXPECT_TRUE(dc.Polyline(line, 3));
    EXPECT_FALSE(dc.Polyline(line, 1));
    dc.Rectangle(1, 2, 3, 4);
    dc.Ellipse(CRect(5, 6, 7, 8));
    CBrush brush(RGB(9, 9, 9));
    const CRect fill(0, 0, 5, -5);
    dc.FillRect(&fill, &brush);

    const auto& records = dc.Records();
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0].points, (std::vector<CPoint>{{1, 2}, {3, 4}}));
    EXPECT_EQ(records[1].points, (std::vector<CPoint>{{3, 4}, {5, 6}}));
    EXPECT_EQ(records[1].kind, DrawKind::LineTo);
    EXPECT_EQ(records[2].points.size(), 3u);
    EXPECT_EQ(records[3].rect, CRect(1, 2, 3, 4));
    EXPECT_EQ(records[4].kind, DrawKind::Ellipse);
    EXPECT_EQ(records[5].fill.lbColor, RGB(9, 9, 9));
    for (const DrawRecord& record : records) {
        EXPECT_EQ(record.state.pen.lopnWidth.x, 88);
        EXPECT_EQ(record.state.mapMode, MM_HIMETRIC);
    }
}

// A backend without polylines in one piece gets them one by one; a count below 2 refuses all.
TEST(RecordingTest, PolyPolylineDrawsEachPolylineOrNone) {
    CRecordingDC dc;
    const CPoint points[5] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    const DWORD counts[2] = {2, 3};
    EXPECT_TRUE(dc.PolyPolyline(points, counts, 2));
    const DWORD withSingle[2] = {2, 1};
    EXPECT_FALSE(dc.PolyPolyline(points, withSingle, 2));
    EXPECT_FALSE(dc.PolyPolyline(points, counts, 0));
    EXPECT_FALSE(dc.PolyPolyline(nullptr, counts, 2));
    const auto& records = dc.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, DrawKind::Polyline);
    EXPECT_EQ(records[0].points, (std::vector<CPoint>{{0, 0}, {1, 1}}));
    EXPECT_EQ(records[1].points, (std::vector<CPoint>{{2, 2}, {3, 3}, {4, 4}}));
}

TEST(MemoryContextTest, BitBltCopiesWhatTheBitmapHolds) {
    CRecordingDC screen(96, 96, CSize(300, 200));
    std::unique_ptr<CDC> memory = screen.CreateCompatibleDC();
    ASSERT_NE(memory, nullptr);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 300, 200));
    EXPECT_FALSE(CBitmap().CreateCompatibleBitmap(&screen, 0, 10));
    CBitmap* previous = memory->SelectObject(&bitmap);
    ASSERT_NE(previous, nullptr);
    memory->SetMapMode(MM_HIMETRIC);
    memory->Rectangle(0, 0, 100, -100);
    memory->SetMapMode(MM_TEXT);
    EXPECT_TRUE(screen.BitBlt(10, 20, 300, 200, memory.get(), 0, 0, SRCCOPY));
    EXPECT_FALSE(screen.BitBlt(10, 20, 300, 200, nullptr, 0, 0, SRCCOPY));
    EXPECT_EQ(memory->SelectObject(previous), &bitmap);

    const auto blits = screen.RecordsOf(DrawKind::BitBlt);
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0]->rect, CRect(10, 20, 310, 220));
    ASSERT_EQ(blits[0]->blitted.size(), 1u);
    EXPECT_EQ(blits[0]->blitted[0].state.mapMode, MM_HIMETRIC);
    EXPECT_EQ(CMetaFileDC().CreateCompatibleDC(), nullptr);
}

TEST(MetaFileTest, PlaysBackInTheTargetsMappingMode) {
    CMetaFileDC metafile;
    EXPECT_TRUE(metafile.IsMetaFile());
    EXPECT_FALSE(CRecordingDC().IsMetaFile());
    CPen pen(PS_DASH, 1, RGB(5, 5, 5));
    metafile.SelectObject(&pen);
    metafile.SetTextColor(RGB(7, 7, 7));
    const CPoint line[2] = {{0, 0}, {2540, -2540}};
    metafile.Polyline(line, 2);
    CRect box(0, 0, 5000, -5000);
    metafile.DrawText(L"N", -1, &box, DT_VCENTER);

    CRecordingDC target;
    target.SetMapMode(MM_HIMETRIC);
    EXPECT_TRUE(metafile.Play(&target));
    EXPECT_FALSE(metafile.Play(nullptr));
    ASSERT_EQ(target.Records().size(), 2u);
    EXPECT_EQ(target.Records()[0].points, (std::vector<CPoint>{{0, 0}, {2540, -2540}}));
    EXPECT_EQ(target.Records()[0].state.mapMode, MM_HIMETRIC);
    EXPECT_EQ(target.Records()[0].state.pen.lopnStyle, PS_DASH);
    EXPECT_EQ(target.Records()[1].text, CString(L"N"));
    EXPECT_EQ(target.Records()[1].state.textColor, RGB(7, 7, 7));
    EXPECT_EQ(target.State().pen, (LOGPEN{PS_SOLID, {0, 0}, 0})) << "target state restored";
    EXPECT_EQ(target.GetTextColor(), 0u);
}

}  // namespace
}  // namespace molstruct
