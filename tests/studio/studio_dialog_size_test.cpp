// The library's dialogs at a larger size: the canvas takes the extra room, the drawing grows
// with it, and picking atoms by dragging keeps working.
#include <QTabWidget>

#include "dialog_driver.h"
#include "group_detection.h"
#include "window_fixture.h"

namespace molstruct::studio {
namespace {

using namespace testing;

class StudioDialogSizeTest : public StudioFixture {};

// The box round the atoms as the canvas shows them.
QRect AtomBox(CMolecule& molecule, QWidget& canvas) {
    QRect box;
    for (int atom = 0; atom < molecule.GetNumAtoms(); ++atom) {
        box |= QRect(AtomOnCanvas(molecule, canvas, atom), QSize(1, 1));
    }
    return box;
}

TEST_F(StudioDialogSizeTest, ALargerDialogGrowsTheCanvasAndADragStillSelectsTheAtomsUnderIt) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    window.show();
    const struct {
        const char* dialog;
        std::function<void()> run;
    } cases[] = {{"functional groups", [this] { window.EditFunctionalGroups(); }},
                 {"groups and numbering", [this] { window.EditGroupsAndNumbering(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        CMolecule& molecule = Molecule();
        QSize openedCanvas;
        for (const bool grow : {true, false}) {
            WhenModalShows([&](QWidget& dialog) {
                QTest::qWait(kTimerTicks);
                QWidget* canvas = VisibleControl(dialog, kCanvas);
                ASSERT_NE(canvas, nullptr);
                if (!grow) {
                    EXPECT_EQ(canvas->size(), openedCanvas) << "opens at the template's size";
                    Click(dialog, 2);
                    return;
                }
                openedCanvas = canvas->size();
                canvas->repaint();
                const QRect smallBox = AtomBox(molecule, *canvas);
                QWidget* ok = VisibleControl(dialog, kOk);
                ASSERT_NE(ok, nullptr);
                const int okFromBottom = dialog.height() - ok->mapTo(&dialog, QPoint(0, 0)).y();

                EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
                EXPECT_EQ(dialog.minimumSize(), dialog.size()) << "never smaller than it opens";
                EXPECT_GT(dialog.maximumWidth(), dialog.width());
                const QSize extra(500, 300);
                dialog.resize(dialog.size() + extra);
                QTest::qWait(kTimerTicks);
                EXPECT_EQ(canvas->size(), openedCanvas + extra);
                EXPECT_EQ(dialog.height() - ok->mapTo(&dialog, QPoint(0, 0)).y(), okFromBottom)
                    << "the buttons stay at the bottom";
                EXPECT_FALSE(QRect(canvas->mapTo(&dialog, QPoint(0, 0)), canvas->size())
                                 .intersects(QRect(ok->mapTo(&dialog, QPoint(0, 0)), ok->size())));
                canvas->repaint();
                const QRect largeBox = AtomBox(molecule, *canvas);
                EXPECT_GT(largeBox.width(), smallBox.width() * 5 / 4) << "the drawing grew";
                EXPECT_TRUE(QRect(QPoint(0, 0), canvas->size()).contains(largeBox));

                DragAround(dialog, molecule, {9, 10, 11, 12, 13, 14});
                EXPECT_EQ(SelectedAtoms(molecule), kAmideRing);
                DragAround(dialog, molecule, {1, 3, 15});
                EXPECT_EQ(SelectedAtoms(molecule), kAmideCarboxamide);
                Click(dialog, 2);  // Cancel
            });
            c.run();
        }
        EXPECT_TRUE(SelectedAtoms(Molecule()).empty()) << "Cancel brought back no selection";
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

}  // namespace
}  // namespace molstruct::studio
