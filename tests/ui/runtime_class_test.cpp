#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "molstruct/platform/qt/button.h"
#include "molstruct/platform/qt/control_id.h"
#include "molstruct/platform/qt/edit.h"
#include "molstruct/platform/qt/list_ctrl.h"
#include "molstruct/platform/qt/object.h"
#include "molstruct/platform/qt/spin_button_ctrl.h"
#include "molstruct/platform/qt/static_control.h"
#include "molstruct/platform/qt/tab_ctrl.h"
#include "molstruct/platform/qt/up_down_widget.h"
#include "molstruct/resources/resource_ids.h"
#include "molstruct/ui/dialog_group_and_number.h"
#include "molstruct/ui/dialog_mol_group.h"
#include "molstruct/ui/list_func_groups.h"
#include "molstruct/ui/list_method.h"
#include "molstruct/ui/page_func_group.h"
#include "molstruct/ui/page_number_atoms.h"
#include "molstruct/ui/quenlo.h"
#include "ui_test_support.h"

namespace molstruct::testing {
namespace {

class RuntimeClassTest : public UiTest {
  protected:
    void TearDown() override {
        if (QTextBrowser* help = Quenlo::helpWindow()) {
            help->close();  // deletes itself
            ProcessEvents();
        }
    }
};

QPushButton* SheetButton(CPropertySheet& sheet, int id) {
    return qobject_cast<QPushButton*>(FindControl(sheet.GetSafeHwnd(), id));
}

TEST_F(RuntimeClassTest, TheSheetNamesItsClassAndDerivesFromThePropertySheet) {
    CDialogGroupAndNumber sheet(L"Hello", &molecule, true, true);
    const CWnd& window = sheet;
    const CRuntimeClass* record = window.GetRuntimeClass();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record, CDialogGroupAndNumber::GetThisClass());
    EXPECT_STREQ(record->m_lpszClassName, "CDialogGroupAndNumber");
    EXPECT_EQ(record->m_nObjectSize, static_cast<int>(sizeof(CDialogGroupAndNumber)));
    EXPECT_EQ(record->GetBaseClass(), CPropertySheet::GetThisClass());
    EXPECT_TRUE(record->IsDerivedFrom(CPropertySheet::GetThisClass()));
    EXPECT_TRUE(sheet.IsKindOf(CWnd::GetThisClass()));
    EXPECT_TRUE(sheet.IsKindOf(CObject::GetThisClass()));
    EXPECT_FALSE(sheet.IsKindOf(CDialog::GetThisClass())) << "a sheet is no dialog here";
    EXPECT_FALSE(sheet.IsKindOf(nullptr));
    EXPECT_FALSE(record->IsDynamicallyCreatable()) << "it needs a molecule and flags";
    EXPECT_EQ(record->CreateObject(), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CDialogGroupAndNumber"), record);
}

// Every class of the library answers with its own record, chained to the right base, and
// is found by its name.
TEST_F(RuntimeClassTest, EachClassHasItsOwnRecordAndBase) {
    struct Case {
        const char* name;
        const char* base;
        std::function<std::unique_ptr<CWnd>()> make;
        bool dynamic;
    };
    const Case cases[] = {
        {"CWnd", "CObject", [] { return std::make_unique<CWnd>(); }, false},
        {"CDialog", "CWnd", [] { return std::make_unique<CDialog>(IDD_MOLGROUP); }, false},
        {"CPropertySheet", "CWnd", [] { return std::make_unique<CPropertySheet>(L"s"); }, false},
        {"CPropertyPage", "CDialog",
         [] { return std::make_unique<CPropertyPage>(IDD_PAGE_FUNCGROUP); }, false},
        {"CButton", "CWnd", [] { return std::make_unique<CButton>(); }, false},
        {"CStatic", "CWnd", [] { return std::make_unique<CStatic>(); }, false},
        {"CListCtrl", "CWnd", [] { return std::make_unique<CListCtrl>(); }, false},
        {"CEdit", "CWnd", [] { return std::make_unique<CEdit>(); }, false},
        {"CSpinButtonCtrl", "CWnd", [] { return std::make_unique<CSpinButtonCtrl>(); }, false},
        {"CTabCtrl", "CWnd", [] { return std::make_unique<CTabCtrl>(); }, false},
        {"CMolGroupCanvas", "CStatic", [] { return std::make_unique<CMolGroupCanvas>(); }, false},
        {"CListMethod", "CListCtrl", [] { return std::make_unique<CListMethod>(); }, false},
        {"ListFuncGroups", "CListCtrl", [] { return std::make_unique<ListFuncGroups>(); }, false},
        {"CDialogMolGroup", "CDialog", [] { return std::make_unique<CDialogMolGroup>(); }, false},
        {"CPageFuncGroup", "CPropertyPage", [] { return std::make_unique<CPageFuncGroup>(); },
         true},
        {"CPageNumberAtoms", "CPropertyPage", [] { return std::make_unique<CPageNumberAtoms>(); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CWnd> object = c.make();
        const CRuntimeClass* record = object->GetRuntimeClass();
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->m_lpszClassName, c.name);
        ASSERT_NE(record->GetBaseClass(), nullptr);
        EXPECT_STREQ(record->GetBaseClass()->m_lpszClassName, c.base);
        EXPECT_EQ(CRuntimeClass::FromName(c.name), record);
        EXPECT_EQ(record->IsDynamicallyCreatable(), c.dynamic);
        EXPECT_TRUE(object->IsKindOf(CWnd::GetThisClass()));
        EXPECT_GE(record->m_nObjectSize, CWnd::GetThisClass()->m_nObjectSize);
    }
    EXPECT_EQ(CObject::GetThisClass()->GetBaseClass(), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), CObject::GetThisClass());
    EXPECT_EQ(CRuntimeClass::FromName("CNoSuchClass"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(""), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
}

// A host's own page class, registered in front of the library's classes.
class HostPage : public CPageNumberAtoms {
  public:
    const CRuntimeClass* GetRuntimeClass() const override { return GetThisClass(); }
    static const CRuntimeClass* GetThisClass() {
        static constexpr CRuntimeClass record =
            MakeDynamicRuntimeClass<HostPage, CPageNumberAtoms>("HostPage");
        return &record;
    }
};

TEST_F(RuntimeClassTest, CreationChecksTheClassAndHostsAddTheirOwn) {
    const CRuntimeClass* numbering = CRuntimeClass::FromName("CPageNumberAtoms");
    EXPECT_EQ(CreateObjectAs<CPageFuncGroup>(numbering), nullptr) << "not a groups page";
    EXPECT_EQ(CreateObjectAs<CWnd>(CDialogGroupAndNumber::GetThisClass()), nullptr);
    EXPECT_EQ(CreateObjectAs<CWnd>(nullptr), nullptr);
    const std::unique_ptr<CPropertyPage> page = CreateObjectAs<CPropertyPage>(numbering);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetRuntimeClass(), numbering);

    EXPECT_EQ(CRuntimeClass::FromName("HostPage"), nullptr);
    static constexpr RuntimeClassGetter hostClasses[] = {&HostPage::GetThisClass};
    static constexpr ClassModule hostModule{hostClasses};
    RegisterClassModule(hostModule);
    const CRuntimeClass* host = CRuntimeClass::FromName("HostPage");
    const std::unique_ptr<CPageNumberAtoms> hostPage = CreateObjectAs<CPageNumberAtoms>(host);
    UnregisterClassModule(hostModule);
    ASSERT_NE(hostPage, nullptr);
    EXPECT_EQ(hostPage->GetRuntimeClass(), HostPage::GetThisClass());
    EXPECT_TRUE(hostPage->IsKindOf(CPropertyPage::GetThisClass()));
    EXPECT_EQ(hostPage->m_molecule, nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("HostPage"), nullptr) << "gone with its module";
    EXPECT_EQ(CRuntimeClass::FromName("CPageNumberAtoms"), numbering);
}

// Pages built from their class records have no molecule: the groups page enables only
// Delete and lists no method, the numbering page numbers nothing and stays at 1.
TEST_F(RuntimeClassTest, DynamicallyCreatedPagesWorkWithoutAMolecule) {
    std::unique_ptr<CPageFuncGroup> groups =
        CreateObjectAs<CPageFuncGroup>(CRuntimeClass::FromName("CPageFuncGroup"));
    std::unique_ptr<CPageNumberAtoms> numbers =
        CreateObjectAs<CPageNumberAtoms>(CRuntimeClass::FromName("CPageNumberAtoms"));
    ASSERT_NE(groups, nullptr);
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(groups->m_molecule, nullptr);
    EXPECT_EQ(numbers->m_molecule, nullptr);

    CPropertySheet sheet(L"Dynamic");
    sheet.AddPage(groups.get());
    sheet.AddPage(numbers.get());
    bool ran = false;
    bool timerRan = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(groups->IsWindow());
        timerRan = groups->HasTimer(CPageFuncGroup::kTimerId);
        groups->SendMessage(WM_TIMER, CPageFuncGroup::kTimerId);
        EXPECT_TRUE(groups->m_btnDelete.IsWindowEnabled());
        EXPECT_FALSE(groups->m_btnGetGroups.IsWindowEnabled());
        EXPECT_FALSE(groups->m_btnSetGroup.IsWindowEnabled());
        EXPECT_EQ(groups->m_listMethods.GetItemCount(), 0);
        PaintNow(groups->m_canvas);
        Mouse onGroups(*groups);
        onGroups.Drag({CanvasToScreen(groups->m_canvas, *groups, CPoint(10, 10)),
                       CanvasToScreen(groups->m_canvas, *groups, CPoint(200, 150))});
        QTest::mouseClick(groups->m_btnDelete.GetSafeHwnd(), Qt::LeftButton);
        groups->SendMessage(WM_COMMAND, IDC_MOLGROUP_GETFUNCGROUPS);
        groups->SendMessage(WM_COMMAND, IDC_MOLGROUP_SETFUNCGROUP);
        groups->SendMessage(WM_COMMAND, IDC_MOLGROUP_CHECKALL);
        EXPECT_EQ(groups->m_listGroups.GetItemCount(), 0);

        sheet.GetTabControl()->setCurrentIndex(1);
        ASSERT_TRUE(numbers->IsWindow());
        EXPECT_TRUE(numbers->m_canvas.m_numberMode);
        EXPECT_EQ(numbers->m_editNumber.GetWindowText(), CString(L"1"));
        PaintNow(numbers->m_canvas);
        Mouse onNumbers(*numbers);
        onNumbers.Click(CanvasToScreen(numbers->m_canvas, *numbers, CPoint(100, 100)));
        EXPECT_EQ(numbers->m_editNumber.GetWindowText(), CString(L"1"));
        auto* upDown = dynamic_cast<UpDownWidget*>(numbers->m_spinNumber.GetSafeHwnd());
        ASSERT_NE(upDown, nullptr);
        QTest::mouseClick(upDown->UpButton(), Qt::LeftButton);
        QTest::mouseClick(upDown->DownButton(), Qt::LeftButton);
        EXPECT_EQ(numbers->m_editNumber.GetWindowText(), CString(L"1"));
        EXPECT_EQ(numbers->m_canvas.m_nextNumber, 1);
        ran = true;
        QTest::mouseClick(SheetButton(sheet, IDOK), Qt::LeftButton);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(timerRan);
    EXPECT_FALSE(groups->HasTimer(CPageFuncGroup::kTimerId));
    EXPECT_FALSE(groups->IsWindow());
}

// The sheet's map: WM_COMMANDHELP to OnCommandHelp, then command 9 (Help) to OnHelp, both
// reaching the active page's help; other messages go on to the property sheet's map.
TEST_F(RuntimeClassTest, TheSheetsMessageMapTakesHelpInOrder) {
    CDialogGroupAndNumber sheet(L"Hello", &molecule, true, true);
    const MessageMap* map = CDialogGroupAndNumber::GetThisMessageMap();
    EXPECT_EQ(sheet.GetMessageMap(), map);
    ASSERT_NE(map->base, nullptr);
    EXPECT_EQ(map->base(), CPropertySheet::GetThisMessageMap());
    ASSERT_EQ(map->entries.size(), 2u);
    EXPECT_EQ(map->entries[0].message, WM_COMMANDHELP);
    EXPECT_EQ(map->entries[1].message, WM_COMMAND);
    EXPECT_EQ(map->entries[1].id, 9u);
    EXPECT_EQ(map->entries[1].code, BN_CLICKED);

    QVariant fromHelpButton;
    QVariant fromCommandHelp;
    LRESULT commandHelpResult = 0;
    QTimer::singleShot(0, [&] {
        WindowMessage command;
        command.message = WM_COMMAND;
        command.id = 9;
        map->entries[1].handler(sheet, command);
        QTextBrowser* help = Quenlo::helpWindow();
        ASSERT_NE(help, nullptr);
        fromHelpButton = help->property("helpContext");

        sheet.GetTabControl()->setCurrentIndex(1);
        WindowMessage request;
        request.message = WM_COMMANDHELP;
        map->entries[0].handler(sheet, request);
        commandHelpResult = request.result;
        fromCommandHelp = help->property("helpContext");
        QTest::mouseClick(SheetButton(sheet, IDCANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(fromHelpButton.toLongLong(), 20019);
    EXPECT_EQ(fromCommandHelp.toLongLong(), 20018);
    EXPECT_EQ(commandHelpResult, kTrue);
}

}  // namespace
}  // namespace molstruct::testing
