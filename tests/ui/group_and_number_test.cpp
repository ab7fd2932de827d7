#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "molstruct/platform/qt/control_id.h"
#include "molstruct/platform/qt/up_down_widget.h"
#include "molstruct/resources/resource_ids.h"
#include "molstruct/ui/dialog_group_and_number.h"
#include "molstruct/ui/help_settings.h"
#include "molstruct/ui/page_func_group.h"
#include "molstruct/ui/page_number_atoms.h"
#include "molstruct/ui/quenlo.h"
#include "ui_test_support.h"

namespace molstruct::testing {
namespace {

QStringList TabTexts(CPropertySheet& sheet) {
    QStringList texts;
    for (int i = 0; i < sheet.GetTabControl()->count(); ++i) {
        texts << sheet.GetTabControl()->tabText(i);
    }
    return texts;
}

QPushButton* SheetButton(CPropertySheet& sheet, int id) {
    return qobject_cast<QPushButton*>(FindControl(sheet.GetSafeHwnd(), id));
}

// Runs the sheet modally; inside runs in its loop, then Cancel closes it.
int RunSheet(CDialogGroupAndNumber& sheet, const std::function<void()>& inside) {
    QTimer::singleShot(0, [&sheet, inside] {
        inside();
        if (sheet.IsWindow()) {
            QTest::mouseClick(SheetButton(sheet, IDCANCEL), Qt::LeftButton);
        }
    });
    return static_cast<int>(sheet.DoModal());
}

class SheetTest : public UiTest {
  protected:
    void TearDown() override {
        if (QTextBrowser* help = Quenlo::helpWindow()) {
            help->close();  // deletes itself
            ProcessEvents();
        }
    }
};

TEST_F(SheetTest, TheFlagsChooseThePagesAndTheStartPage) {
    struct Case {
        bool groups;
        bool numbering;
        UINT select;
        QStringList tabs;
        int active;
    };
    const Case cases[] = {
        {true, false, 0, {"Select Functional Groups"}, 0},
        {false, true, 0, {"Change Atom Numbering"}, 0},
        {true, true, 0, {"Select Functional Groups", "Change Atom Numbering"}, 0},
        {true, true, 1, {"Select Functional Groups", "Change Atom Numbering"}, 1},
    };
    for (const Case& c : cases) {
        CDialogGroupAndNumber sheet(L"Hello", &molecule, c.groups, c.numbering, nullptr, c.select);
        QStringList tabs;
        int active = -1;
        int created = 0;
        bool apply = true;
        bool help = false;
        QString caption;
        const int result = RunSheet(sheet, [&] {
            tabs = TabTexts(sheet);
            active = sheet.GetActiveIndex();
            for (int i = 0; i < sheet.GetPageCount(); ++i) {
                created += sheet.GetPage(i)->IsWindow() ? 1 : 0;
            }
            apply = FindControl(sheet.GetSafeHwnd(), ID_APPLY_NOW) != nullptr;
            help = SheetButton(sheet, IDHELP) != nullptr;
            caption = sheet.GetSafeHwnd()->windowTitle();
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(active, c.active);
        EXPECT_EQ(created, 1) << "only the page shown is created";
        EXPECT_FALSE(apply);
        EXPECT_TRUE(help);
        EXPECT_EQ(caption, QString("Hello"));
        EXPECT_EQ(sheet.m_psh.dwFlags & PSH_NOAPPLYNOW, PSH_NOAPPLYNOW);
    }
}

TEST_F(SheetTest, WithNeitherPageNothingIsShown) {
    CDialogGroupAndNumber sheet(L"Hello", &molecule, false, false);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(sheet.IsWindow());
}

TEST_F(SheetTest, OnlyShownPagesGetOkOrCancel) {
    CDialogGroupAndNumber sheet(L"Hello", &molecule, true, true, nullptr, 1);
    RunSheet(sheet, [&] {
        molecule.SetCurrentMethod(3);
        molecule.SetAtomSelection(1, true);
    });
    EXPECT_EQ(molecule.GetCurrentMethod(), 3) << "the groups page was never shown";
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 1);

    CDialogGroupAndNumber shown(L"Hello", &molecule, true, true, nullptr, 1);
    bool createdOnShow = false;
    bool timer = false;
    QTimer::singleShot(0, [&] {
        shown.GetTabControl()->setCurrentIndex(0);
        auto* page = dynamic_cast<CPageFuncGroup*>(shown.GetPage(0));
        createdOnShow = page != nullptr && page->IsWindow();
        timer = page != nullptr && page->HasTimer(CPageFuncGroup::kTimerId);
        QTest::mouseClick(SheetButton(shown, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(shown.DoModal(), IDOK);
    EXPECT_TRUE(createdOnShow);
    EXPECT_TRUE(timer);
    EXPECT_EQ(molecule.GetCurrentMethod(), -1);
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 0);
}

class NumberingPageTest : public SheetTest {
  protected:
    // Runs the sheet with only the numbering page; body gets the page.
    void Run(const std::function<void(CPageNumberAtoms&)>& body) {
        CDialogGroupAndNumber sheet(L"Numbers", &molecule, false, true);
        bool ran = false;
        RunSheet(sheet, [&] {
            auto* page = dynamic_cast<CPageNumberAtoms*>(sheet.GetActivePage());
            ASSERT_NE(page, nullptr);
            PaintNow(page->m_canvas);
            ran = true;
            body(*page);
        });
        EXPECT_TRUE(ran);
    }
    CPoint Atom(CPageNumberAtoms& page, int atom) {
        return CanvasToScreen(page.m_canvas, page, AtomOnCanvas(page.m_canvas, molecule, atom));
    }
    static CString Shown(CPageNumberAtoms& page) { return page.m_editNumber.GetWindowText(); }
    std::vector<int> UserNumbers() {
        std::vector<int> numbers;
        for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
            numbers.push_back(molecule.GetAtomAt(i).GetUserNumber());
        }
        return numbers;
    }
};

TEST_F(NumberingPageTest, ClicksAfterResetNumberTheAtomsInOrderAndCancelKeepsThem) {
    Run([&](CPageNumberAtoms& page) {
        EXPECT_TRUE(page.m_canvas.m_numberMode);
        EXPECT_EQ(Shown(page), CString(L"1"));
        Mouse mouse(page);
        mouse.Click(Atom(page, 4));  // 1 for atom 4, which had 5
        EXPECT_EQ(Shown(page), CString(L"2"));
        QTest::mouseClick(page.m_btnReset.GetSafeHwnd(), Qt::LeftButton);
        EXPECT_EQ(Shown(page), CString(L"1"));
        const CPoint nearAtom2 = Atom(page, 2);
        mouse.Click(CPoint(nearAtom2.x + 6, nearAtom2.y - 5));
        mouse.Click(Atom(page, 0));
        mouse.Click(Atom(page, 4));
        EXPECT_EQ(Shown(page), CString(L"4"));
    });
    const std::vector<int> numbers = UserNumbers();
    EXPECT_EQ(numbers[2], 1);
    EXPECT_EQ(numbers[0], 2);
    EXPECT_EQ(numbers[4], 3);
    std::vector<int> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5})) << "still a permutation";
}

TEST_F(NumberingPageTest, TheSpinControlWrapsBothWays) {
    Run([&](CPageNumberAtoms& page) {
        auto* upDown = dynamic_cast<UpDownWidget*>(page.m_spinNumber.GetSafeHwnd());
        ASSERT_NE(upDown, nullptr);
        QTest::mouseClick(upDown->DownButton(), Qt::LeftButton);  // positive delta: back
        EXPECT_EQ(Shown(page), CString(L"5"));
        QTest::mouseClick(upDown->UpButton(), Qt::LeftButton);  // negative delta: forward
        EXPECT_EQ(Shown(page), CString(L"1"));
        QTest::mouseClick(upDown->UpButton(), Qt::LeftButton);
        EXPECT_EQ(Shown(page), CString(L"2"));
        upDown->setFocus();
        QTest::keyClick(upDown, Qt::Key_Down);
        EXPECT_EQ(Shown(page), CString(L"1"));

        NMUPDOWN zero;
        zero.hdr.idFrom = IDC_NUMBER_SPIN;
        zero.hdr.code = UDN_DELTAPOS;
        page.m_canvas.m_nextNumber = 5;
        EXPECT_EQ(page.SendMessage(WM_NOTIFY, IDC_NUMBER_SPIN, reinterpret_cast<LPARAM>(&zero)), 0);
        EXPECT_EQ(Shown(page), CString(L"1")) << "a zero delta steps forward";
    });
    EXPECT_EQ(UserNumbers(), (std::vector<int>{1, 2, 3, 4, 5})) << "the spin numbers nothing";
}

TEST_F(NumberingPageTest, APressOutsideTheCanvasOnlyRefreshesTheNumber) {
    Run([&](CPageNumberAtoms& page) {
        page.m_editNumber.SetWindowText(L"stale");
        Mouse mouse(page);
        mouse.Click(CPoint(3, 3));
        EXPECT_EQ(Shown(page), CString(L"1"));
        EXPECT_EQ(UserNumbers(), (std::vector<int>{1, 2, 3, 4, 5}));
        // Drags on this page neither select nor draw an outline; the press numbers.
        page.m_canvas.m_nextNumber = 2;
        const CPoint from = Atom(page, 0);
        mouse.Drag({CPoint(from.x - 20, from.y - 20), Atom(page, 3)});
        EXPECT_EQ(molecule.GetNumSelectedAtoms(), 0);
        EXPECT_TRUE(page.m_canvas.m_mouseDown);
    });
    EXPECT_EQ(UserNumbers(), (std::vector<int>{2, 1, 3, 4, 5})) << "the press gave atom 0 number 2";
}

TEST_F(SheetTest, HelpOpensTheManualAtTheActivePagesSection) {
    const CString manual = UserManualHelpPath();
    ASSERT_TRUE(manual.View().ends_with(L"\\molstruct_manual.html"));
    CDialogGroupAndNumber sheet(L"Hello", &molecule, true, true);
    QVariant groupsContext;
    QVariant numberContext;
    QString file;
    QString source;
    RunSheet(sheet, [&] {
        QTest::mouseClick(SheetButton(sheet, IDHELP), Qt::LeftButton);
        QTextBrowser* help = Quenlo::helpWindow();
        ASSERT_NE(help, nullptr);
        groupsContext = help->property("helpContext");
        sheet.GetTabControl()->setCurrentIndex(1);
        QTest::keyClick(sheet.GetSafeHwnd(), Qt::Key_F1);
        numberContext = help->property("helpContext");
        file = help->property("helpFile").toString();
        source = help->source().toString();
    });
    EXPECT_EQ(groupsContext.toLongLong(), 20019);
    EXPECT_EQ(numberContext.toLongLong(), 20018);
    EXPECT_TRUE(file.endsWith("\\molstruct_manual.html")) << file.toStdString();
    EXPECT_EQ(file, QString::fromWCharArray(manual.GetString()));
    EXPECT_TRUE(source.endsWith("molstruct_manual.html#context-20018")) << source.toStdString();
}

TEST_F(SheetTest, HelpWithAMissingManualSaysSo) {
    SetHelpFolder(L"/nonexistent/help");
    Quenlo::displayHelp("/nonexistent/help\\manual.html", 20019);
    ResetHelpSettings();
    QTextBrowser* help = Quenlo::helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->toPlainText().contains("cannot be found"));
    EXPECT_TRUE(help->toPlainText().contains("/nonexistent/help/manual.html"));
}

}  // namespace
}  // namespace molstruct::testing
