#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cwchar>
#include <memory>

#include "molstruct/platform/qt/painter_dc.h"
#include "molstruct/platform/recording_dc.h"

namespace molstruct {
namespace {

// Qt's fonts need an application object.
class GuiEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "dc_ui_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

  private:
    std::unique_ptr<QGuiApplication> m_app;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

int DarkPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    return count;
}

int MeasuredWidth(CDC& dc, const wchar_t* text, LONG height, LONG width) {
    LOGFONTW description;
    description.lfHeight = height;
    description.lfWidth = width;
    std::wcscpy(description.lfFaceName, L"Arial");
    CFont font;
    font.CreateFontIndirect(&description);
    CFont* previous = dc.SelectObject(&font);
    CRect box(0, 0, 0, 0);
    dc.DrawText(text, -1, &box, DT_CALCRECT);
    dc.SelectObject(previous);
    return box.Width();
}

TEST(PainterDcTest, TakesResolutionAndSizeFromTheDevice) {
    QImage image = WhiteImage(120, 80);
    image.setDotsPerMeterX(11811);  // 300 dpi
    image.setDotsPerMeterY(11811);
    QPainter painter(&image);
    const CPainterDC dc(&painter);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 120);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 80);
    EXPECT_FALSE(dc.IsPrinting());
}

// Qt's measuring of Liberation Sans agrees with the built-in table to within a unit per
// character, at several sizes, stretched or not, in pixels and in logical units.
TEST(PainterDcTest, MeasuresLikeTheBuiltInMetrics) {
    QImage image = WhiteImage(10, 10);
    QPainter painter(&image);
    CPainterDC qt(&painter, 96, 96, CSize(10, 10));
    CRecordingDC table(96, 96);
    struct Case {
        int mapMode;
        LONG height;
        LONG width;
    };
    for (const Case c : {Case{MM_TEXT, -40, 0}, Case{MM_TEXT, -13, 0}, Case{MM_TEXT, -200, -91},
                         Case{MM_HIMETRIC, -380, -173}, Case{MM_HIMETRIC, -253, -115}}) {
        qt.SetMapMode(c.mapMode);
        table.SetMapMode(c.mapMode);
        for (const wchar_t* text : {L"N", L"H", L"2+", L"Cl", L"amide group 12"}) {
            const int expected = MeasuredWidth(table, text, c.height, c.width);
            const int tolerance =
                1 + static_cast<int>(std::wcslen(text)) * (c.mapMode == MM_TEXT ? 0 : 1);
            EXPECT_NEAR(MeasuredWidth(qt, text, c.height, c.width), expected, tolerance)
                << "mode " << c.mapMode << " height " << c.height;
        }
    }
}

TEST(PainterDcTest, DrawsLinesShapesAndTextIntoAnImage) {
    QImage image = WhiteImage(200, 100);
    {
        QPainter painter(&image);
        CPainterDC dc(&painter);
        const CPoint line[2] = {{10, 10}, {190, 10}};
        dc.Polyline(line, 2);
        CBrush red(RGB(255, 0, 0));
        dc.SelectObject(&red);
        dc.Rectangle(20, 30, 60, 70);
        CRect box(100, 30, 200, 100);
        dc.DrawText(L"NH", -1, &box, DT_VCENTER);
    }
    EXPECT_LT(qGray(image.pixel(100, 10)), 100) << "the line";
    EXPECT_EQ(image.pixel(40, 50), qRgb(255, 0, 0)) << "the filled rectangle";
    EXPECT_LT(qGray(image.pixel(20, 50)), 100) << "its black outline";
    EXPECT_GT(DarkPixels(image.copy(100, 30, 40, 30)), 20) << "the glyphs";
    EXPECT_EQ(image.pixel(150, 90), qRgb(255, 255, 255));
}

TEST(PainterDcTest, RestoresThePaintersStateAndClips) {
    QImage image = WhiteImage(100, 100);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::green, 7));
    {
        CPainterDC dc(&painter);
        CPen thick(PS_SOLID, 20, 0);
        dc.SelectObject(&thick);
        dc.IntersectClipRect(0, 0, 50, 100);
        const CPoint line[2] = {{0, 50}, {100, 50}};
        dc.Polyline(line, 2);
    }
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    EXPECT_FALSE(painter.hasClipping());
    painter.end();
    EXPECT_LT(qGray(image.pixel(25, 50)), 100);
    EXPECT_EQ(image.pixel(75, 50), qRgb(255, 255, 255)) << "clipped away";
}

TEST(PainterDcTest, MemoryContextAndBitBlt) {
    QImage image = WhiteImage(100, 100);
    QPainter painter(&image);
    auto dc = std::make_unique<CPainterDC>(&painter);
    std::unique_ptr<CDC> memory = dc->CreateCompatibleDC();
    ASSERT_NE(memory, nullptr);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(dc.get(), 50, 50));
    EXPECT_EQ(dc->SelectObject(&bitmap), nullptr) << "a painter on a device takes no bitmap";
    CBitmap* previous = memory->SelectObject(&bitmap);
    ASSERT_NE(previous, nullptr);
    CBrush black(0);
    const CRect all(0, 0, 50, 50);
    memory->FillRect(&all, &black);
    EXPECT_TRUE(dc->BitBlt(25, 25, 50, 50, memory.get(), 0, 0, SRCCOPY));
    memory->SelectObject(previous);
    dc.reset();
    painter.end();
    EXPECT_EQ(image.pixel(50, 50), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
}

TEST(PainterDcTest, WritesAPdf) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("out.pdf");
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        QPainter painter(&writer);
        CPainterDC dc(&painter, true);
        EXPECT_TRUE(dc.IsPrinting());
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
        dc.SetMapMode(MM_HIMETRIC);
        const CPoint line[2] = {{0, 0}, {5000, -5000}};
        dc.Polyline(line, 2);
        CRect box(1000, -1000, 9000, -9000);
        dc.DrawText(L"PDF", -1, &box, DT_VCENTER);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    EXPECT_GT(file.size(), 500);
}

}  // namespace
}  // namespace molstruct
