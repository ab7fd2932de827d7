#include <QTreeWidget>

#include "molstruct/platform/qt/dialog.h"
#include "molstruct/resources/resource_ids.h"
#include "molstruct/ui/list_func_groups.h"
#include "molstruct/ui/list_method.h"
#include "ui_test_support.h"

namespace molstruct::testing {
namespace {

// The two lists bound to the functional group dialog's list controls, without its rules.
class ListsDialog : public CDialog {
  public:
    ListsDialog() : CDialog(IDD_MOLGROUP) {}
    CListMethod methods;
    ListFuncGroups groups;

  protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_MOLGROUP_LISTMETHODS, methods);
        DDX_Control(pDX, IDC_MOLGROUP_LISTGROUPS, groups);
    }
};

class ListsTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dialog.Create());
        dialog.methods.SetMolecule(&molecule);
        dialog.groups.SetMolecule(&molecule);
        dialog.groups.InitColumns();
    }
    void TearDown() override { dialog.DestroyWindow(); }

    static void Click(CListCtrl& list, int row) {
        auto* tree = qobject_cast<QTreeWidget*>(list.GetSafeHwnd());
        const QPoint point = row >= 0 ? tree->visualItemRect(tree->topLevelItem(row)).center()
                                      : QPoint(5, tree->viewport()->height() - 3);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, point);
    }

    ListsDialog dialog;
};

TEST_F(ListsTest, MethodsAreListedByIdWithTheIdAsItemData) {
    dialog.methods.FillList();
    ASSERT_EQ(dialog.methods.GetItemCount(), 2);
    EXPECT_EQ(dialog.methods.GetItemText(0, 0), CString(L"Metabolism"));
    EXPECT_EQ(dialog.methods.GetItemData(0), 3u);
    EXPECT_EQ(dialog.methods.GetItemText(1, 0), CString(L"Fragmentation"));
    EXPECT_EQ(dialog.methods.GetItemData(1), 7u);
    EXPECT_EQ(dialog.methods.GetColumnHeading(0), CString(L"Methods"));
    EXPECT_EQ(dialog.methods.GetColumnWidth(0), 100);
    EXPECT_EQ(dialog.methods.GetSelectionMark(), -1) << "a fresh fill highlights nothing";

    Click(dialog.methods, 1);
    EXPECT_EQ(molecule.GetCurrentMethod(), 7);
    EXPECT_EQ(dialog.methods.GetSelectionMark(), 1) << "the control's own handling ran";
    EXPECT_TRUE(dialog.methods.HasCurrentMethod());
    Click(dialog.methods, -1);
    EXPECT_EQ(molecule.GetCurrentMethod(), -1);
    EXPECT_FALSE(dialog.methods.HasCurrentMethod());

    // The header is not a row.
    EXPECT_EQ(dialog.methods.HitTest(CPoint(5, 3)), -1);
}

TEST_F(ListsTest, WithoutAMoleculeTheMethodListOnlyEmpties) {
    dialog.methods.FillList();
    dialog.methods.SetMolecule(nullptr);
    dialog.methods.FillList();
    EXPECT_EQ(dialog.methods.GetItemCount(), 0);
    EXPECT_EQ(dialog.methods.GetColumnHeading(0), CString(L"Methods")) << "column left as it was";
    Click(dialog.methods, -1);
    EXPECT_FALSE(dialog.methods.HasCurrentMethod());
}

TEST_F(ListsTest, GroupListAsksTheHostOnlyWithASelectionOrShowAll) {
    molecule.useBaseNames = true;
    molecule.SetCurrentMethod(3);
    dialog.groups.FillList();
    EXPECT_EQ(molecule.requests, 0);
    EXPECT_EQ(dialog.groups.GetItemCount(), 0);

    molecule.SetAtomSelection(0, true);
    dialog.groups.FillList();
    ASSERT_EQ(dialog.groups.GetItemCount(), 5);
    const wchar_t* expected[] = {L"you", L"need to", L"implement", L"this", L"function,"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dialog.groups.GetItemText(i, 0), CString(expected[i]));
    }
    EXPECT_FALSE(dialog.groups.m_cleared);

    molecule.ClearAllAtomSelections();
    molecule.SetShowAllGroups(true);
    dialog.groups.FillList();
    ASSERT_EQ(dialog.groups.GetItemCount(), 6);
    EXPECT_EQ(dialog.groups.GetItemText(5, 0), CString(L"show all"));

    molecule.SetCurrentMethod(-1);
    dialog.groups.FillList();
    EXPECT_EQ(dialog.groups.GetItemCount(), 0) << "no current method";
}

TEST_F(ListsTest, ClickingChoosesANameAndTheEmptyAreaForgetsIt) {
    molecule.SetCurrentMethod(3);
    molecule.SetAtomSelection(0, true);
    dialog.groups.FillList();
    Click(dialog.groups, 1);
    EXPECT_EQ(dialog.groups.GetSelectedGroup(), CString(L"amine"));
    dialog.groups.FillList();
    EXPECT_TRUE(dialog.groups.HasSelectedGroup()) << "a fill keeps the chosen name";
    Click(dialog.groups, -1);
    EXPECT_FALSE(dialog.groups.HasSelectedGroup());
}

TEST_F(ListsTest, ClearingTwiceTouchesTheControlOnce) {
    molecule.SetCurrentMethod(3);
    molecule.SetAtomSelection(0, true);
    dialog.groups.FillList();
    Click(dialog.groups, 0);
    dialog.groups.ClearList();
    EXPECT_EQ(dialog.groups.GetItemCount(), 0);
    EXPECT_FALSE(dialog.groups.HasSelectedGroup());
    EXPECT_TRUE(dialog.groups.m_cleared);

    dialog.groups.InsertItem(0, L"left alone");
    dialog.groups.ClearList();
    EXPECT_EQ(dialog.groups.GetItemCount(), 1);
}

}  // namespace
}  // namespace molstruct::testing
