/*
 * Exercises the Qt-backed window layer from resource templates up to live widgets. Dialog
 * templates and indexed bitmaps are looked up by id, turned into pages and images, and compared
 * with sizes and colours worked out from font metrics and palettes. Two small window classes with
 * chained message maps record what reaches their handlers, first for messages sent directly and
 * then for timer messages that need a subclassed widget and a running event loop. The remaining
 * tests answer a modal message box from inside its own loop and drive a canvas through a drag,
 * grabbing its pixels.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>

#include "molstruct/platform/qt/control_id.h"
#include "molstruct/platform/qt/dialog.h"
#include "molstruct/platform/qt/dialog_builder.h"
#include "molstruct/platform/qt/mapped_bitmap.h"
#include "molstruct/platform/qt/painter_dc.h"
#include "molstruct/platform/qt/property_page.h"
#include "molstruct/platform/qt/qt_message_sink.h"
#include "molstruct/platform/qt/resource_registry.h"
#include "molstruct/resources/resource_ids.h"
#include "ui_test_support.h"

namespace molstruct::testing {
namespace {

class WindowLayerTest : public UiTest {};

// Every control of every template exists with its id, kind and place in dialog units.
TEST_F(WindowLayerTest, TemplatesBecomeWidgetsLaidOutInDialogUnits) {
    // ASSERT failures leave the whole test, so the first broken template hides the results of
    // those after it, while EXPECT failures inside a pass are collected.
    for (const UINT id : {IDD_MOLGROUP, IDD_PAGE_FUNCGROUP, IDD_PAGE_NUMBERATOMS}) {
        const DialogTemplate* dialog = FindDialogTemplate(id);
        ASSERT_NE(dialog, nullptr) << id;
        CPropertyPage page(id);
        QWidget area;
        ASSERT_TRUE(page.CreatePage(&area));
        // Expected pixels are derived from the template's own font, so the geometry checks hold
        // whatever metrics the machine's fonts have.
        const DialogUnits units = BaseUnitsOf(TemplateFont(*dialog));
        EXPECT_EQ(page.GetSafeHwnd()->size(),
                  QSize(units.ToPixelsX(dialog->cx), units.ToPixelsY(dialog->cy)));
        for (const ControlTemplate& control : dialog->controls) {
            // Controls with id -1 cannot be told apart by GetDlgItem, so they are left out of the
            // geometry check and covered only by the control counts below.
            if (control.id == -1) {
                continue;
            }
            QWidget* widget = page.GetDlgItem(control.id);
            ASSERT_NE(widget, nullptr) << control.id;
            EXPECT_EQ(widget->geometry(),
                      units.ToPixels(control.x, control.y, control.cx, control.cy))
                << control.id;
            // Static text and tab controls must let mouse events through to what lies beneath
            // them; other kinds are not checked for this.
            if (control.kind == ControlKind::StaticText ||
                control.kind == ControlKind::TabControl) {
                EXPECT_TRUE(widget->testAttribute(Qt::WA_TransparentForMouseEvents));
            }
        }
        // The page's window is destroyed while its parent area still exists, since area goes out
        // of scope at the end of this pass.
        page.DestroyWindow();
    }
    // The loop has already asserted that this lookup is not null, so it can be dereferenced
    // directly.
    const DialogTemplate& dialog = *FindDialogTemplate(IDD_MOLGROUP);
    EXPECT_EQ(std::wstring(dialog.caption), L"Define Functional Groups");
    EXPECT_EQ(dialog.cx, 423);
    EXPECT_EQ(dialog.cy, 258);
    EXPECT_EQ(dialog.controls.size(), 14u);
    EXPECT_EQ(FindDialogTemplate(IDD_PAGE_FUNCGROUP)->controls.size(), 10u);
    EXPECT_EQ(FindDialogTemplate(IDD_PAGE_NUMBERATOMS)->controls.size(), 6u);
}

TEST_F(WindowLayerTest, BaseUnitsComeFromTheFontsAverageWidthAndHeight) {
    QFont font("Liberation Sans");
    font.setPointSize(8);
    const DialogUnits units = BaseUnitsOf(font);
    const QFontMetrics metrics(font);
    EXPECT_EQ(units.baseY, metrics.height());
    const int alphabet =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Twice the average width of the 52 letters is rounded down, then halved with rounding up: an
    // alphabet of 338 pixels gives 338 / 26 = 13 and (13 + 1) / 2 = 7.
    EXPECT_EQ(units.baseX, (alphabet / 26 + 1) / 2);
    DialogUnits fixed{6, 13};
    // Horizontal units are quarters of baseX and vertical ones eighths of baseY: 4 * 6 / 4 = 6, 8
    // * 13 / 8 = 13, 50 * 6 / 4 = 75, and 15 * 13 / 8 = 24.375, which becomes 24.
    EXPECT_EQ(fixed.ToPixels(4, 8, 50, 15), QRect(6, 13, 75, 24));
}

TEST_F(WindowLayerTest, SelectionBitmapsAreOutlinesOnTheButtonFace) {
    // Unusual colours make it clear that the mapped pixels come from this palette and not from a
    // default one.
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(10, 20, 30));
    palette.setColor(QPalette::ButtonText, QColor(200, 0, 0));

    const IndexedBitmap rectangle = FindBitmapResource(IDB_SELRECT)->draw();
    const IndexedBitmap freeHand = FindBitmapResource(IDB_SELFREE)->draw();
    EXPECT_EQ(QSize(rectangle.width, rectangle.height), QSize(24, 25));
    EXPECT_EQ(QSize(freeHand.width, freeHand.height), QSize(24, 24));

    const QImage image = MappedImage(freeHand, palette);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(10, 20, 30)) << "light grey follows the face";
    // The outline is closed: a fill from the corner does not reach the middle.
    std::vector<bool> reached(24 * 24, false);
    // A stack-based fill through the four direct neighbours. Steps go only sideways or up and
    // down, so an outline joined just at pixel corners still counts as closed.
    std::vector<QPoint> pending{{0, 0}};
    while (!pending.empty()) {
        const QPoint p = pending.back();
        pending.pop_back();
        // The bounds tests must come first, because they short-circuit before reached is indexed.
        // A point may be pushed several times; the reached test drops the repeats and lets the
        // loop end.
        if (p.x() < 0 || p.y() < 0 || p.x() >= 24 || p.y() >= 24 || reached[p.y() * 24 + p.x()] ||
            freeHand.At(p.x(), p.y()) == Color16::Black) {
            continue;
        }
        reached[p.y() * 24 + p.x()] = true;
        pending.insert(
            pending.end(),
            {{p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}});
    }
    EXPECT_FALSE(reached[12 * 24 + 12]);

    // The rectangle is dashed: its top edge has gaps.
    int ink = 0;
    for (int x = 0; x < 24; ++x) {
        ink += rectangle.At(x, 4) == Color16::Black ? 1 : 0;
    }
    // Of the 24 pixels in row 4, between 5 and 16 must be black, which rules out both a missing
    // edge and a solid one.
    EXPECT_GT(ink, 4);
    EXPECT_LT(ink, 17);
    // Black in the indexed bitmap takes the palette's button text colour, so (3, 4) must be an
    // inked pixel of the dashed edge.
    EXPECT_EQ(MappedImage(rectangle, palette).pixelColor(3, 4), QColor(200, 0, 0));

    CBitmap bitmap;
    EXPECT_TRUE(LoadMappedBitmap(bitmap, IDB_SELRECT));
    EXPECT_EQ(bitmap.GetSize(), CSize(24, 25));
    CBitmap missing;
    EXPECT_FALSE(LoadMappedBitmap(missing, 4242));
}

// A window with a base and a derived message map.
class BaseWindow : public CWnd {
  public:
    int baseCommands = 0;
    void OnBaseCommand() { ++baseCommands; }
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap() {
        static constexpr MessageMapEntry entries[] = {
            MapCommand<&BaseWindow::OnBaseCommand>(5),
            MapCommand<&BaseWindow::OnBaseCommand>(6),
        };
        // The link to the parent is the address of its map function, which lets the search go on
        // to CWnd once these entries fail to match. Both objects are static, so the returned
        // pointer stays valid.
        static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
        return &map;
    }
};

// Takes command 6 away from BaseWindow and leaves command 5 to it. The other handlers store their
// decoded arguments so that tests can check how wParam and lParam were unpacked.
class DerivedWindow : public BaseWindow {
  public:
    int commands = 0;
    std::vector<UINT_PTR> timers;
    CPoint lastPoint;
    UINT lastFlags = 0;
    void OnCommand6() { ++commands; }
    void OnTimer(UINT_PTR id) { timers.push_back(id); }
    void OnLButtonDown(UINT flags, CPoint point) {
        lastFlags = flags;
        lastPoint = point;
    }
    // Receives both parameters undecoded, and its result must come back through SendMessage.
    LRESULT OnRaw(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam) + lParam; }
    const MessageMap* GetMessageMap() const override { return GetThisMessageMap(); }
    static const MessageMap* GetThisMessageMap() {
        static constexpr MessageMapEntry entries[] = {
            MapCommand<&DerivedWindow::OnCommand6>(6),
            MapMessage<&DerivedWindow::OnTimer>(WM_TIMER),
            MapMessage<&DerivedWindow::OnLButtonDown>(WM_LBUTTONDOWN),
            MapMessage<&DerivedWindow::OnRaw>(WM_COMMANDHELP),
        };
        static constexpr MessageMap map{&BaseWindow::GetThisMessageMap, entries};
        return &map;
    }
};

TEST_F(WindowLayerTest, MessagesGoToTheFirstMatchingEntryUpTheChain) {
    DerivedWindow window;
    window.SendMessage(WM_COMMAND, MAKEWPARAM(6, BN_CLICKED));
    window.SendMessage(WM_COMMAND, MAKEWPARAM(5, BN_CLICKED));
    window.SendMessage(WM_COMMAND, MAKEWPARAM(5, 1));  // another notification code
    window.SendMessage(WM_COMMAND, MAKEWPARAM(9, BN_CLICKED));
    // Command 6 stops at the derived entry, so the base handler for the same id does not run as
    // well. Command 5 falls through to the base once; notification code 1 and id 9 match nothing.
    EXPECT_EQ(window.commands, 1);
    EXPECT_EQ(window.baseCommands, 1);
    window.SendMessage(WM_TIMER, 77);
    EXPECT_EQ(window.timers, (std::vector<UINT_PTR>{77}));
    // Coordinates are packed as signed 16-bit halves: 0xFFFE is 65534, which reads as -2 when
    // sign-extended. Decoding it as unsigned would give y = 65534.
    const LPARAM point = (static_cast<LPARAM>(0xFFFE) << 16) | 12;  // (12, -2)
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, point);
    EXPECT_EQ(window.lastPoint, CPoint(12, -2));
    EXPECT_EQ(window.lastFlags, MK_LBUTTON | MK_SHIFT);
    // The raw handler adds its parameters, 2 + 40 = 42, which shows that both arrive and that the
    // result is returned.
    EXPECT_EQ(window.SendMessage(WM_COMMANDHELP, 2, 40), 42);
    EXPECT_EQ(window.SendMessage(WM_PAINT), 0) << "no entry takes it";
}

TEST_F(WindowLayerTest, TimersDeliverWmTimerUntilKilled) {
    DerivedWindow window;
    // Without an attached widget SetTimer reports failure as 0; after SubclassWindow the same call
    // returns the timer's id.
    EXPECT_EQ(window.SetTimer(3, 5), 0u) << "no window yet";
    QWidget widget;
    ASSERT_TRUE(window.SubclassWindow(&widget));
    EXPECT_EQ(window.SetTimer(3, 5), 3u);
    // Waits in 5 ms steps, up to about a second in all, and stops at the first tick. qWait runs
    // the event loop, without which no timer message would be delivered.
    for (int i = 0; i < 200 && window.timers.empty(); ++i) {
        QTest::qWait(5);
    }
    ASSERT_FALSE(window.timers.empty());
    EXPECT_EQ(window.timers.front(), 3u);
    EXPECT_TRUE(window.KillTimer(3));
    // Killing a timer that is no longer running returns false.
    EXPECT_FALSE(window.KillTimer(3));
    const std::size_t seen = window.timers.size();
    // Several 5 ms periods pass here, so a timer that was still alive would add to the count.
    QTest::qWait(30);
    EXPECT_EQ(window.timers.size(), seen);
}

TEST_F(WindowLayerTest, QtMessageSinkShowsAModalBoxWithOk) {
    const MessageSink sink = MakeQtMessageSink({});
    QString shown;
    // Must be queued before the sink is called, because that call blocks until the box closes. The
    // zero-delay callback then runs inside the box's own event loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The text is copied before the click, which ends the modal loop and lets the sink return.
        shown = box->text();
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(sink(L"You have chosen unconnected atoms", MB_OK, 0), IDOK);
    EXPECT_EQ(shown, QString("You have chosen unconnected atoms"));
}

TEST_F(WindowLayerTest, PaintingWithoutAMoleculeDrawsAnEmptyCanvas) {
    CMolGroupCanvas canvas;
    QLabel label;
    label.resize(120, 80);
    ASSERT_TRUE(canvas.SubclassWindow(&label));
    // The mouse handlers are called directly, so this covers the drag itself and not the routing
    // through the message map.
    canvas.OnLButtonDown(0, CPoint(10, 10));
    canvas.OnMouseMove(0, CPoint(40, 30));
    // Grabbed between the move and the button release, while the tracking frame is still on the
    // canvas.
    const QImage dragging = label.grab().toImage();
    canvas.OnLButtonUp(0, CPoint(40, 30));
    EXPECT_EQ(canvas.StepNextNumber(true), 1);
    EXPECT_EQ(canvas.m_nextNumber, 1) << "stays without a molecule";
    const QImage image = label.grab().toImage();
    // The point (60, 50) lies outside the dragged frame, so it shows the plain background.
    EXPECT_EQ(image.pixelColor(60, 50), QColor(Qt::white));
    // The dashed tracking frame ran from (10, 10) to (40, 30) while the button was down.
    bool inked = false;
    // Scans the frame's top edge at y = 10. One dark pixel is enough, since the dashes leave gaps
    // at positions the test does not rely on.
    for (int x = 10; x <= 40; ++x) {
        inked = inked || qGray(dragging.pixel(x, 10)) < 100;
    }
    EXPECT_TRUE(inked);
}

}  // namespace
}  // namespace molstruct::testing
