#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "molstruct/platform/codepage.h"
#include "molstruct/platform/dynamic_library.h"
#include "molstruct/platform/file_reader.h"
#include "molstruct/platform/geometry.h"
#include "molstruct/platform/message.h"
#include "molstruct/platform/region.h"
#include "molstruct/platform/utf8.h"
#include "support/recording_sink.h"

namespace molstruct {
namespace {

TEST(PtInRect, LeftAndTopInsideRightAndBottomOutside) {
    const CRect r(10, 20, 30, 40);
    EXPECT_TRUE(PtInRect(r, {10, 20}));
    EXPECT_TRUE(PtInRect(r, {29, 39}));
    EXPECT_FALSE(PtInRect(r, {30, 25}));
    EXPECT_FALSE(PtInRect(r, {15, 40}));
    EXPECT_FALSE(PtInRect(r, {9, 25}));
    EXPECT_FALSE(PtInRect(CRect(30, 20, 10, 40), {15, 25}));  // not normalised: empty
    CRect upsideDown(30, 40, 10, 20);
    upsideDown.NormalizeRect();
    EXPECT_EQ(upsideDown, r);
}

// A pentagram: its centre is enclosed twice, so winding fills it and alternate does not.
TEST(CRgn, WindingAndAlternateDifferOnASelfCrossingOutline) {
    const CPoint star[] = {{0, 100}, {59, -81}, {-95, 31}, {95, 31}, {-59, -81}};
    CRgn winding;
    CRgn alternate;
    ASSERT_TRUE(winding.CreatePolygonRgn(star, 5, WINDING));
    ASSERT_TRUE(alternate.CreatePolygonRgn(star, 5, ALTERNATE));
    EXPECT_TRUE(winding.PtInRegion(0, 0));
    EXPECT_FALSE(alternate.PtInRegion(0, 0));
    // A point in one of the star's tips is inside for both rules.
    EXPECT_TRUE(winding.PtInRegion(0, 80));
    EXPECT_TRUE(alternate.PtInRegion(0, 80));
    EXPECT_FALSE(winding.PtInRegion(90, 90));
}

TEST(CRgn, PolygonAndRectangleShareTheEdgeRule) {
    const CPoint square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    CRgn polygon;
    CRgn rect;
    polygon.CreatePolygonRgn(square, 4, WINDING);
    rect.CreateRectRgn(0, 0, 10, 10);
    for (const CPoint p :
         {CPoint(0, 0), CPoint(9, 9), CPoint(10, 5), CPoint(5, 10), CPoint(-1, 5)}) {
        EXPECT_EQ(polygon.PtInRegion(p), rect.PtInRegion(p)) << p.x << "," << p.y;
    }
    EXPECT_TRUE(rect.PtInRegion(0, 0));
    EXPECT_FALSE(rect.PtInRegion(10, 10));
}

TEST(CRgn, FewerThanThreePointsGiveAnEmptyRegion) {
    const CPoint line[] = {{0, 0}, {10, 10}};
    CRgn region;
    EXPECT_FALSE(region.CreatePolygonRgn(line, 2, WINDING));
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_FALSE(region.PtInRegion(5, 5));
    const CPoint degenerate[] = {{0, 0}, {10, 10}, {0, 0}};
    region.CreatePolygonRgn(degenerate, 3, WINDING);
    EXPECT_FALSE(region.PtInRegion(5, 5));
}

TEST(CodePage, NarrowsAndWidensWindows1252) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(NarrowToCodePage(WidenFromCodePage(all)), all);
    EXPECT_EQ(WidenCharFromCodePage(0x80), L'\u20AC');
    EXPECT_EQ(WidenCharFromCodePage(0x9F), L'\u0178');
    EXPECT_EQ(WidenCharFromCodePage(0xE9), L'\u00E9');
    EXPECT_EQ(NarrowToCodePage(L"\u4E2D\u00E9\u2122"), "?\xE9\x99");
}

TEST(Utf8, EncodesEveryPlaneAndReplacesWhatIsNoCharacter) {
    EXPECT_EQ(ToUtf8(L"C\u00E9\u20AC"), "C\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(ToUtf8(std::wstring(1, static_cast<wchar_t>(0x1F600))), "\xF0\x9F\x98\x80");
    EXPECT_EQ(ToUtf8(std::wstring(1, static_cast<wchar_t>(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(ToUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))), "\xEF\xBF\xBD");
}

TEST(AfxMessageBox, GoesToTheInstalledSinkAndBack) {
    {
        testing::RecordingSink sink;
        EXPECT_EQ(AfxMessageBox(CString(L"hello"), MB_OK, 0), IDOK);
        ASSERT_EQ(sink.Texts().size(), 1u);
        EXPECT_EQ(sink.Texts()[0], L"hello");
        EXPECT_EQ(sink.Types()[0], MB_OK);
        {
            testing::RecordingSink inner;
            AfxMessageBox(CString(L"inner"));
            EXPECT_EQ(inner.Texts().size(), 1u);
        }
        AfxMessageBox(CString(L"again"));
        EXPECT_EQ(sink.Texts().size(), 2u);
    }
    ::testing::internal::CaptureStderr();
    AfxMessageBox(CString(L"to stderr \u00E9"));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "to stderr \xC3\xA9\n");
}

TEST(ReadWholeFile, ReadsEveryByteOrFails) {
    const std::string path = ::testing::TempDir() + "molstruct_read_whole_file.bin";
    const std::string content("line 1\r\nline\0 2", 15);
    std::ofstream(path, std::ios::binary) << content;
    std::string bytes = "old";
    EXPECT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(bytes, content);
    EXPECT_TRUE(ReadWholeFile(path, bytes, content.size()));
    EXPECT_FALSE(ReadWholeFile(path, bytes, content.size() - 1));
    EXPECT_TRUE(bytes.empty());
    std::remove(path.c_str());
    bytes = "old";
    EXPECT_FALSE(ReadWholeFile(path, bytes));
    EXPECT_TRUE(bytes.empty());
    // A device that never ends is read up to the limit, not until memory runs out.
    EXPECT_FALSE(ReadWholeFile("/dev/zero", bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST(DynamicLibrary, LoadsAndLooksUpSymbols) {
    DynamicLibrary library;
    EXPECT_FALSE(library.Open("libdoes-not-exist.so.7"));
    EXPECT_EQ(library.Symbol("anything"), nullptr);
    ASSERT_TRUE(library.Open("libbz2.so.1.0"));
    EXPECT_NE(library.Symbol("BZ2_bzBuffToBuffCompress"), nullptr);
    EXPECT_EQ(library.Symbol("no_such_symbol"), nullptr);
    DynamicLibrary moved(std::move(library));
    EXPECT_TRUE(moved.IsOpen());
    EXPECT_FALSE(library.IsOpen());  // NOLINT(bugprone-use-after-move)
}

}  // namespace
}  // namespace molstruct
