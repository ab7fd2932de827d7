// The studio's view in the modern style (halos for groups and the selection, user numbers
// beside the atoms) or, when the user asks, in the classic style of the dialogs; pictures and
// exports follow the view.
#include <QAction>
#include <QColor>
#include <QTemporaryDir>

#include "structure_export.h"
#include "window_fixture.h"

namespace molstruct::studio {
namespace {

using namespace testing;

class StudioDrawingStyleTest : public StudioFixture {};

int Occurrences(const QByteArray& svg, const char* what) {
    return static_cast<int>(svg.count(what));
}

QByteArray ExportedSvg(MainWindow& window, const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("view.svg"));
    EXPECT_TRUE(window.ExportTo(path));
    return ReadAll(path);
}

TEST_F(StudioDrawingStyleTest, TheViewIsModernUntilTheUserAsksForTheClassicDrawing) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    Molecule().SetAtomsForFuncGroup(10, L"aromatic ring", AtomArray(kAmideRing));
    Molecule().SetAtomsForFuncGroup(10, L"amide", AtomArray(kAmideCarboxamide));
    window.ShowMode({ViewMode::Kind::Groups, 10});
    EXPECT_EQ(window.View().Style(), DrawingStyle::Modern);
    QTemporaryDir dir;

    const QByteArray modern = ExportedSvg(window, dir);
    const QByteArray classic =
        StructureSvg(Molecule(), window.View().Mode(),
                     window.View().size().expandedTo(QSize(400, 300)), DrawingStyle::Classic);
    EXPECT_NE(modern, classic);
    EXPECT_EQ(Occurrences(classic, "fill-opacity"), 0);
    EXPECT_GE(Occurrences(modern, "fill-opacity"), 2) << "a translucent halo per group";
    for (const COLORREF color : testing::GroupColors(Molecule(), 10)) {
        const QByteArray fill =
            QStringLiteral("fill=\"#%1\"")
                .arg(QColor(GetRValue(color), GetGValue(color), GetBValue(color)).name().mid(1))
                .toUtf8();
        EXPECT_TRUE(modern.contains(fill)) << "a halo in the group's colour " << fill.toStdString();
    }
    EXPECT_TRUE(modern.contains("#e60000")) << "oxygen in its element colour, 4.5:1 on white";

    // A selection adds a halo of its own.
    Molecule().SetAtomSelection(AtomArray(kAmideAnilide), true);
    EXPECT_GT(Occurrences(ExportedSvg(window, dir), "fill-opacity"),
              Occurrences(modern, "fill-opacity"));

    // The user numbers are written beside the atoms.
    window.ShowMode({ViewMode::Kind::Numbers});
    const QByteArray numbers = ExportedSvg(window, dir);
    for (const char* number : {">1<", ">9<", ">16<"}) {
        EXPECT_TRUE(numbers.contains(number)) << number;
    }

    // Classic on request, remembered, and what the clipboard and exports get.
    QAction* toggle = window.Action(QStringLiteral("classicDrawing"));
    ASSERT_NE(toggle, nullptr);
    toggle->trigger();
    EXPECT_EQ(window.View().Style(), DrawingStyle::Classic);
    EXPECT_TRUE(window.Settings().ClassicDrawing());
    window.ShowMode({ViewMode::Kind::Groups, 10});
    Molecule().ClearAllAtomSelections();
    EXPECT_EQ(ExportedSvg(window, dir), classic);
    toggle->trigger();
    EXPECT_EQ(window.View().Style(), DrawingStyle::Modern);
    EXPECT_EQ(ExportedSvg(window, dir), modern);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(StudioDrawingStyleTest, PicturesForADenseScreenAreDrawnAtItsResolution) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    for (const DrawingStyle style : {DrawingStyle::Modern, DrawingStyle::Classic}) {
        const QImage normal = StructureImage(Molecule(), {}, QSize(400, 300), 1.0, style);
        const QImage dense = StructureImage(Molecule(), {}, QSize(400, 300), 2.0, style);
        ASSERT_EQ(dense.size(), QSize(800, 600));
        EXPECT_EQ(dense.devicePixelRatio(), 2.0);
        const QRect one = InkBounds(normal);
        const QRect two = InkBounds(dense);
        ASSERT_FALSE(one.isEmpty());
        EXPECT_NEAR(two.width(), 2 * one.width(), 4);
        EXPECT_NEAR(two.height(), 2 * one.height(), 4);
        EXPECT_NEAR(two.left(), 2 * one.left(), 4);
    }
}

TEST_F(StudioDrawingStyleTest, AWindowStartsInTheStyleItsSettingsRemember) {
    auto settings = std::make_unique<StudioSettings>();
    settings->SetClassicDrawing(true);
    MainWindow classic(TestCatalog(), std::move(settings));
    EXPECT_EQ(classic.View().Style(), DrawingStyle::Classic);
    EXPECT_TRUE(classic.Action(QStringLiteral("classicDrawing"))->isChecked());
}

}  // namespace
}  // namespace molstruct::studio
