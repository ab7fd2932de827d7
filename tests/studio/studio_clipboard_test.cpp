// The clipboard both ways, and the grid sheet of all records.
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>

#include "clipboard_transfer.h"
#include "sheet_export.h"
#include "window_fixture.h"

namespace molstruct::studio {
namespace {

using namespace testing;

class StudioClipboardTest : public StudioFixture {};

TEST_F(StudioClipboardTest, CopiedMolfileAndCompressedStringPasteBackAsTheSameStructure) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    const QString formula = window.Info().FormulaText();
    const std::vector<int> numbers = UserNumbersOf(Molecule());
    const struct {
        const char* what;
        std::function<void()> copy;
    } cases[] = {{"molfile", [this] { window.CopyMolfile(); }},
                 {"compressed string", [this] { window.CopyCompressedString(); }}};
    for (const auto& c : cases) {
        c.copy();
        ASSERT_TRUE(window.OpenPath(DataPath("k6.mol")));
        ASSERT_NE(window.Info().FormulaText(), formula);
        ASSERT_TRUE(window.Paste()) << c.what;
        EXPECT_EQ(window.Info().FormulaText(), formula) << c.what;
        EXPECT_EQ(UserNumbersOf(Molecule()), numbers) << c.what;
        EXPECT_EQ(window.StatusText(), QStringLiteral("Pasted from the clipboard.")) << c.what;
    }
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("@UYX<C51FBICF")));
    ASSERT_TRUE(window.Undo()) << "pasting is an undo step";
    EXPECT_EQ(window.Document().SourcePath(), DataPath("k6.mol"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(StudioClipboardTest, ThePictureGoesAsSvgAndImage) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    window.View().resize(500, 350);
    window.CopyPicture();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->data(kSvgMimeType).contains("<svg"));
    const QImage image = qvariant_cast<QImage>(data->imageData());
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(),
              window.View().size().expandedTo(QSize(400, 300)) * window.devicePixelRatioF());
    EXPECT_NE(image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF, 0u)
        << "not an empty black image";
}

TEST_F(StudioClipboardTest, TextThatIsNoStructureIsRefusedAndChangesNothing) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    StudioMolecule* shown = window.Document().Molecule();
    for (const char* text : {"hello", "@UYX<C51FBICF", "line\n  M  END\n", ""}) {
        errors.clear();
        QApplication::clipboard()->setText(QString::fromUtf8(text));
        EXPECT_FALSE(window.Paste()) << text;
        EXPECT_EQ(errors.size(), 1) << text;
        EXPECT_EQ(window.Document().Molecule(), shown) << text;
    }
    EXPECT_TRUE(messages.Texts().size() <= 1u) << "at most the decompressor's own message";
}

TEST_F(StudioClipboardTest, SheetOfAllRecordsHasACellPerRecord) {
    pick = 0;
    ASSERT_TRUE(window.OpenPath(DataPath("three.sdf")));
    QTemporaryDir dir;
    ASSERT_TRUE(window.ExportAllRecordsTo(dir.filePath("all.png")));
    const QImage png(dir.filePath("all.png"));
    EXPECT_EQ(png.size(), GridFor(3, 4, QSize(240, 220)).Size());
    EXPECT_EQ(png.size(), QSize(3 * 240, 220)) << "three cells in one row";
    ASSERT_TRUE(window.ExportAllRecordsTo(dir.filePath("all.svg")));
    const QByteArray svg = ReadAll(dir.filePath("all.svg"));
    for (const char* title : {"5742580", "2164301", "3237710"}) {
        EXPECT_TRUE(svg.contains(title)) << title;
    }
    ASSERT_TRUE(window.ExportAllRecordsTo(dir.filePath("all.pdf")));
    EXPECT_TRUE(ReadAll(dir.filePath("all.pdf")).startsWith("%PDF"));
    EXPECT_EQ(window.StatusText(),
              QStringLiteral("3 structures exported to %1.").arg(dir.filePath("all.pdf")));

    const struct {
        int count;
        QSize size;
    } grids[] = {{1, {1, 1}}, {4, {4, 1}}, {5, {4, 2}}, {9, {4, 3}}, {0, {1, 1}}};
    for (const auto& g : grids) {
        const SheetGrid grid = GridFor(g.count, 4, QSize(10, 10));
        EXPECT_EQ(QSize(grid.columns, grid.rows), g.size) << g.count;
    }
    EXPECT_FALSE(window.ExportAllRecordsTo(dir.filePath("all.bmp")));
    EXPECT_EQ(errors.size(), 1);
}

}  // namespace
}  // namespace molstruct::studio
