#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "molstruct/platform/svg/svg_dc.h"

namespace molstruct {
namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Runs xmllint on the document when the tool is installed; true when it is missing.
bool XmlLintAccepts(const std::string& document) {
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) {
        return true;
    }
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("svg_dc_test_" + std::to_string(::getpid()) + ".svg");
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(document.data(), 1, document.size(), file);
        std::fclose(file);
    }
    const std::string command = "xmllint --noout '" + path.string() + "' 2>/dev/null";
    const bool accepted = std::system(command.c_str()) == 0;
    std::filesystem::remove(path);
    return accepted;
}

TEST(SvgDcTest, EmptyDocumentHasThePixelSize) {
    const CSvgDC dc(400, 300);
    const std::string document = dc.GetDocument();
    EXPECT_TRUE(Contains(document, "width=\"400\" height=\"300\" viewBox=\"0 0 400 300\""));
    EXPECT_TRUE(Contains(document, "xmlns=\"http://www.w3.org/2000/svg\""));
    EXPECT_TRUE(XmlLintAccepts(document));
}

TEST(SvgDcTest, PrimitivesInDevicePixels) {
    CSvgDC dc(400, 300, 96);
    dc.SetMapMode(MM_HIMETRIC);
    CPen pen(PS_SOLID, 88, RGB(0, 160, 0));
    CPen* previous = dc.SelectObject(&pen);
    const CPoint line[2] = {{0, 0}, {2540, -1270}};
    dc.Polyline(line, 2);
    dc.SelectObject(previous);
    CBrush red(RGB(255, 0, 0));
    dc.SelectObject(&red);
    dc.Rectangle(0, 0, 254, -254);
    dc.Ellipse(0, 0, 2540, -2540);
    const std::string document = dc.GetDocument();
    EXPECT_TRUE(Contains(document,
                         "<polyline points=\"0,0 96,48\" fill=\"none\" stroke=\"#00a000\" "
                         "stroke-width=\"3.33\"/>"))
        << document;
    EXPECT_TRUE(Contains(document,
                         "<path d=\"M0 0H9.6V9.6H0Z\" fill=\"#ff0000\" stroke=\"#000000\" "
                         "stroke-width=\"1\"/>"))
        << document;
    EXPECT_TRUE(Contains(document, "<ellipse cx=\"48\" cy=\"48\" rx=\"48\" ry=\"48\""));
    EXPECT_TRUE(XmlLintAccepts(document));
}

TEST(SvgDcTest, PolyPolylineIsOnePathOfSubpaths) {
    CSvgDC dc(400, 300, 96);
    dc.SetMapMode(MM_HIMETRIC);
    CPen pen(PS_SOLID, 88, RGB(0, 0, 255));
    CPen* previous = dc.SelectObject(&pen);
    const CPoint points[5] = {{0, 0}, {2540, -1270}, {254, 0}, {254, -254}, {508, -254}};
    const DWORD counts[2] = {2, 3};
    EXPECT_TRUE(dc.PolyPolyline(points, counts, 2));
    dc.SelectObject(previous);
    const std::string document = dc.GetDocument();
    EXPECT_TRUE(Contains(document,
                         "<path d=\"M0,0L96,48 M9.6,0L9.6,9.6 19.2,9.6\" fill=\"none\" "
                         "stroke=\"#0000ff\" stroke-width=\"3.33\"/>"))
        << document;
    EXPECT_TRUE(XmlLintAccepts(document));
}

TEST(SvgDcTest, TextIsEscapedPlacedOnItsBaselineAndStretched) {
    CSvgDC dc(200, 100, 96);
    LOGFONTW description;
    description.lfHeight = -20;
    description.lfWidth = -18;  // twice the natural average width of an em of 20
    CFont font;
    font.CreateFontIndirect(&description);
    dc.SelectObject(&font);
    dc.SetBkColor(RGB(255, 255, 255));
    dc.SetTextColor(RGB(0, 0, 255));
    CRect box(10, 10, 200, 100);
    dc.DrawText(L"<a&b> \u00E9\u2192\x01", -1, &box, DT_VCENTER);
    const std::string document = dc.GetDocument();
    EXPECT_TRUE(Contains(document, "&lt;a&amp;b&gt; \xC3\xA9\xE2\x86\x92\xEF\xBF\xBD</text>"))
        << document;
    // Baseline at the top plus the ascent: 10 + 20 x 1854 / 2048.
    EXPECT_TRUE(Contains(document, " 0 0 1 10 28.11)\""));
    EXPECT_TRUE(Contains(document, "font-size=\"20\""));
    EXPECT_TRUE(Contains(document, "fill=\"#0000ff\""));
    EXPECT_TRUE(Contains(document, "<rect x=\"10\" y=\"10\"")) << "opaque background cell";
    EXPECT_TRUE(XmlLintAccepts(document));
}

TEST(SvgDcTest, TextReachingOutOfItsBoxAndContextClippingAreClipped) {
    CSvgDC dc(200, 100);
    CRect narrow(0, 0, 5, 100);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(L"wide text", -1, &narrow, 0);
    dc.IntersectClipRect(0, 0, 50, 50);
    const CPoint line[2] = {{0, 0}, {100, 100}};
    dc.Polyline(line, 2);
    const std::string document = dc.GetDocument();
    EXPECT_TRUE(Contains(document, "<clipPath id=\"clip1\"><rect x=\"0\" y=\"0\" width=\"5\""));
    EXPECT_TRUE(Contains(document, "<clipPath id=\"clip2\"><rect x=\"0\" y=\"0\" width=\"50\""));
    EXPECT_FALSE(Contains(document, "fill=\"#ffffff\"")) << "no background";
    EXPECT_TRUE(Contains(document, "wide text</text>"));

    // Text clipped to a box without area shows nothing.
    CSvgDC hidden(200, 100);
    CRect empty(10, 10, 10, 10);
    hidden.DrawText(L"gone", -1, &empty, 0);
    EXPECT_FALSE(Contains(hidden.GetDocument(), "gone"));
    hidden.DrawText(L"shown", -1, &empty, DT_NOCLIP);
    EXPECT_TRUE(Contains(hidden.GetDocument(), "shown"));
    EXPECT_TRUE(XmlLintAccepts(document));
}

TEST(SvgDcTest, ExtremeCoordinatesStayFinite) {
    CSvgDC dc(10, 10, 100000);
    dc.SetMapMode(MM_LOMETRIC);
    const CPoint line[2] = {{INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}};
    dc.Polyline(line, 2);
    const std::string document = dc.GetDocument();
    EXPECT_TRUE(Contains(document, "points=\"-1000000000,-1000000000 1000000000,1000000000\""))
        << document;
    EXPECT_FALSE(Contains(document, "nan"));
    EXPECT_FALSE(Contains(document, "inf"));
}

TEST(SvgDcTest, SavesToAFile) {
    CSvgDC dc(10, 10);
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("svg_save_" + std::to_string(::getpid()) + ".svg");
    ASSERT_TRUE(dc.SaveToFile(path.string()));
    EXPECT_EQ(std::filesystem::file_size(path), dc.GetDocument().size());
    std::filesystem::remove(path);
    EXPECT_FALSE(dc.SaveToFile("/nonexistent-directory/x.svg"));
}

}  // namespace
}  // namespace molstruct
