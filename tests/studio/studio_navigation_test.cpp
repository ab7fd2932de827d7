// Moving around: records of an SD file, the record list, zoom and pan of the view, recent
// files and the remembered window.
#include <QAction>
#include <QDockWidget>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>

#include "dialog_driver.h"
#include "window_fixture.h"

namespace molstruct::studio {
namespace {

using namespace testing;

class StudioNavigationTest : public StudioFixture {};

TEST_F(StudioNavigationTest, PageKeysAndTheRecordListMoveThroughTheSdFile) {
    pick = 0;
    ASSERT_TRUE(window.OpenPath(DataPath("three.sdf")));
    EXPECT_TRUE(window.RecordDock().isVisibleTo(&window)) << "shown for a file of records";
    EXPECT_FALSE(window.Action(QStringLiteral("previousRecord"))->isEnabled());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_PageDown);
    EXPECT_EQ(window.Document().Title(), QStringLiteral("2164301"));
    EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("2164301 (2 of 3)")))
        << window.windowTitle().toStdString();
    QTest::keyClick(&window, Qt::Key_PageDown);
    EXPECT_EQ(window.Document().Title(), QStringLiteral("3237710"));
    EXPECT_FALSE(window.NextRecord()) << "the last record";
    EXPECT_FALSE(window.Action(QStringLiteral("nextRecord"))->isEnabled());
    QTest::keyClick(&window, Qt::Key_PageUp);
    EXPECT_EQ(window.Document().Title(), QStringLiteral("2164301"));
    EXPECT_EQ(window.Records().List().currentRow(), 1) << "the list follows";

    // The filter hides the other titles; a click opens the record.
    QTest::keyClicks(&window.Records().Filter(), QStringLiteral("5742"));
    QListWidget& list = window.Records().List();
    int shown = 0;
    for (int row = 0; row < list.count(); ++row) {
        shown += list.item(row)->isHidden() ? 0 : 1;
    }
    EXPECT_EQ(shown, 1);
    QListWidgetItem* first = list.item(0);
    ASSERT_FALSE(first->isHidden());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier,
                      list.visualItemRect(first).center());
    EXPECT_EQ(window.Document().Title(), QStringLiteral("5742580"));
    ASSERT_TRUE(window.Undo()) << "opening a record is a step";
    EXPECT_EQ(window.Document().Title(), QStringLiteral("2164301"));
    EXPECT_TRUE(window.NextRecord()) << "the records stay with the restored state";
    EXPECT_EQ(window.Document().Title(), QStringLiteral("3237710"));

    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    EXPECT_FALSE(window.NextRecord()) << "a molfile has no other records";
    EXPECT_EQ(window.Records().List().count(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

void SendWheel(QWidget& target, QPoint at, int notches) {
    QWheelEvent event(QPointF(at), target.mapToGlobal(QPointF(at)), QPoint(),
                      QPoint(0, notches * 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&target, &event);
}

void SendButton(QWidget& target, QEvent::Type type, QPoint at, Qt::MouseButton button,
                Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), target.mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

TEST_F(StudioNavigationTest, WheelZoomsAroundThePointerAndDragsPan) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    StructureView& view = window.View();
    const QRect fitted = InkBounds(view.grab().toImage());
    ASSERT_FALSE(fitted.isEmpty());

    // Two notches back at the drawing's centre: 1.44 times smaller, still centred there (the
    // drawing stays wholly in the view, so that its ink shows all of it).
    const QPoint centre = fitted.center();
    SendWheel(view, centre, -2);
    EXPECT_NEAR(view.Zoom(), 1 / 1.44, 1e-9);
    const QRect zoomed = InkBounds(view.grab().toImage());
    EXPECT_NEAR(static_cast<double>(fitted.width()) / zoomed.width(), 1.44, 0.08);
    EXPECT_LE((zoomed.center() - centre).manhattanLength(), 6);

    // The middle button drags the drawing along.
    SendButton(view, QEvent::MouseButtonPress, QPoint(100, 100), Qt::MiddleButton,
               Qt::MiddleButton);
    SendButton(view, QEvent::MouseMove, QPoint(140, 70), Qt::NoButton, Qt::MiddleButton);
    SendButton(view, QEvent::MouseButtonRelease, QPoint(140, 70), Qt::MiddleButton, Qt::NoButton);
    const QRect panned = InkBounds(view.grab().toImage());
    EXPECT_EQ(panned.center() - zoomed.center(), QPoint(40, -30));

    // The space bar with the left button pans as well; Ctrl+0 fits again.
    QTest::keyPress(&view, Qt::Key_Space);
    SendButton(view, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    SendButton(view, QEvent::MouseMove, QPoint(90, 100), Qt::NoButton, Qt::LeftButton);
    SendButton(view, QEvent::MouseButtonRelease, QPoint(90, 100), Qt::LeftButton, Qt::NoButton);
    QTest::keyRelease(&view, Qt::Key_Space);
    EXPECT_EQ(InkBounds(view.grab().toImage()).center() - panned.center(), QPoint(-10, 0));
    window.Action(QStringLiteral("fit"))->trigger();
    EXPECT_EQ(InkBounds(view.grab().toImage()), fitted);

    const struct {
        const char* action;
        double zoom;
    } steps[] = {{"zoomIn", 1.25}, {"zoomIn", 1.5625}, {"zoomOut", 1.25}};
    for (const auto& step : steps) {
        window.Action(QString::fromUtf8(step.action))->trigger();
        EXPECT_NEAR(view.Zoom(), step.zoom, 1e-9) << step.action;
    }
    for (int i = 0; i < 40; ++i) {
        SendWheel(view, centre, -1);
    }
    EXPECT_DOUBLE_EQ(view.Zoom(), StructureView::kMinZoom) << "zoom out stops at its limit";
}

TEST_F(StudioNavigationTest, RecentFilesAndTheWindowLayoutLiveInTheGivenSettings) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("studio.ini");
    {
        MainWindow first(TestCatalog(), StudioSettings::InFile(ini));
        first.SetErrorReporter([this](const QString& text) { errors.append(text); });
        first.SetRecordPicker([](const std::vector<MolfileRecord>&) { return 0; });
        ASSERT_TRUE(first.OpenPath(DataPath("three.sdf")));
        ASSERT_TRUE(first.OpenPath(DataPath("amide.mol")));
        ASSERT_TRUE(first.OpenPath(DataPath("three.sdf")));
        first.Action(QStringLiteral("reopenLast"))->setChecked(true);
        first.resize(777, 555);
        first.close();
    }
    MainWindow second(TestCatalog(), StudioSettings::InFile(ini));
    second.SetRecordPicker([](const std::vector<MolfileRecord>&) { return 2; });
    EXPECT_EQ(second.Settings().RecentFiles(),
              (QStringList{DataPath("three.sdf"), DataPath("amide.mol")}))
        << "most recent first, each file once";
    second.RestoreLayout();
    EXPECT_EQ(second.size(), QSize(777, 555));
    ASSERT_TRUE(second.ReopenLastFile());
    EXPECT_EQ(second.Document().Title(), QStringLiteral("3237710"));

    StudioSettings memory;
    for (int i = 0; i < StudioSettings::kMaxRecentFiles + 3; ++i) {
        memory.AddRecentFile(QStringLiteral("/f%1.mol").arg(i));
    }
    const QStringList recent = memory.RecentFiles();
    ASSERT_EQ(recent.size(), StudioSettings::kMaxRecentFiles);
    EXPECT_EQ(recent.front(), QStringLiteral("/f12.mol"));
    EXPECT_FALSE(memory.ReopenLastFile()) << "off until asked for";
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

}  // namespace
}  // namespace molstruct::studio
