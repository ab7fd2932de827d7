#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "molstruct/resources/resource_ids.h"
#include "molstruct/ui/dialog_mol_group.h"
#include "ui_test_support.h"

namespace molstruct::testing {
namespace {

constexpr const wchar_t* kUnconnected = L"You have chosen unconnected atoms";
constexpr const wchar_t* kAlreadyAssigned =
    L"All or some of the selected atoms \nare already assigned to a group";

class DialogTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dialog.Create());
        mouse = std::make_unique<Mouse>(dialog);
        PaintNow(dialog.m_canvas);
    }
    void TearDown() override { dialog.DestroyWindow(); }

    CPoint Atom(int index) {
        return CanvasToScreen(dialog.m_canvas, dialog,
                              AtomOnCanvas(dialog.m_canvas, molecule, index));
    }
    // A dialog-client rectangle round the atoms, 12 pixels beyond them.
    CRect Around(std::initializer_list<int> atoms) {
        CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (int atom : atoms) {
            const CPoint p = Atom(atom);
            box = CRect(std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                        std::max(box.bottom, p.y));
        }
        return CRect(box.left - 12, box.top - 12, box.right + 12, box.bottom + 12);
    }
    void DragRectangle(CPoint from, CPoint to) {
        const CPoint middle((from.x + to.x) / 2, (from.y + to.y) / 2);
        mouse->Drag({from, middle, to});
    }
    void Tick() { dialog.SendMessage(WM_TIMER, CDialogMolGroup::kTimerId); }
    void ClickButton(CButton& button) { QTest::mouseClick(button.GetSafeHwnd(), Qt::LeftButton); }
    static void ClickRow(CListCtrl& list, int row) {
        auto* tree = qobject_cast<QTreeWidget*>(list.GetSafeHwnd());
        ASSERT_NE(tree, nullptr);
        const QPoint point = row < tree->topLevelItemCount()
                                 ? tree->visualItemRect(tree->topLevelItem(row)).center()
                                 : QPoint(10, tree->viewport()->height() - 3);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, point);
    }
    // Method 3 current, atoms 0 and 1 selected, the candidates listed and "hydroxyl" chosen.
    void PrepareSet() {
        ClickRow(dialog.m_listMethods, 0);
        const CRect box = Around({0, 1});
        DragRectangle(box.TopLeft(), box.BottomRight());
        ClickButton(dialog.m_btnGetGroups);  // disabled until the tick below
        Tick();
        ClickButton(dialog.m_btnGetGroups);
        ClickRow(dialog.m_listGroups, 0);
        Tick();
    }

    CDialogMolGroup dialog{molecule, nullptr};
    std::unique_ptr<Mouse> mouse;
};

TEST_F(DialogTest, RectangleDragSelectsTheSameAtomsInEitherDirection) {
    const CRect box = Around({0, 1});
    DragRectangle(box.TopLeft(), box.BottomRight());
    EXPECT_EQ(SelectedAtoms(molecule), (std::vector<int>{0, 1}));
    EXPECT_FALSE(dialog.m_canvas.m_mouseDown);
    EXPECT_EQ(dialog.m_canvas.m_trackPoints.GetSize(), 0);

    molecule.ClearAllAtomSelections();
    DragRectangle(box.BottomRight(), box.TopLeft());
    EXPECT_EQ(SelectedAtoms(molecule), (std::vector<int>{0, 1}));

    const CRect wide = Around({1, 2, 3});
    DragRectangle(CPoint(wide.right, wide.top), CPoint(wide.left, wide.bottom));
    EXPECT_EQ(SelectedAtoms(molecule), (std::vector<int>{1, 2, 3})) << "replaces the selection";
}

TEST_F(DialogTest, FreeHandOutlineSelectsInsideAndFewerThanThreePointsClear) {
    ClickButton(dialog.m_radioSelFree);
    EXPECT_TRUE(dialog.m_canvas.m_freeHand);
    Tick();
    EXPECT_EQ(dialog.m_radioSelFree.GetCheck(), BST_CHECKED);
    EXPECT_EQ(dialog.m_radioSelRect.GetCheck(), BST_UNCHECKED);

    const CRect box = Around({2, 3});
    mouse->Drag({box.TopLeft(), CPoint(box.right, box.top), box.BottomRight(),
                 CPoint(box.left, box.bottom)});
    EXPECT_EQ(SelectedAtoms(molecule), (std::vector<int>{2, 3}));

    // Press and one move: two points enclose nothing.
    mouse->Press(box.TopLeft());
    mouse->Move(box.BottomRight());
    EXPECT_TRUE(SelectedAtoms(molecule).empty());
    mouse->Release(box.BottomRight());

    ClickButton(dialog.m_radioSelRect);
    EXPECT_FALSE(dialog.m_canvas.m_freeHand);
}

TEST_F(DialogTest, ClickWithoutMovementPicksTheGroupUnderThePoint) {
    const Array<int> first = [] {
        Array<int> atoms;
        atoms.Add(0);
        atoms.Add(1);
        return atoms;
    }();
    molecule.SetAtomsForFuncGroup(3, L"hydroxyl", first);
    molecule.SetCurrentMethod(3);
    const CPoint a = Atom(0);
    const CPoint b = Atom(1);
    const CPoint between((a.x + b.x) / 2, (a.y + b.y) / 2);

    mouse->Click(between);
    EXPECT_EQ(SelectedAtoms(molecule), (std::vector<int>{0, 1}));

    mouse->Click(Atom(4));  // beside every group
    EXPECT_TRUE(SelectedAtoms(molecule).empty());

    // Moved away and back: still a click on release.
    mouse->Drag({between, Atom(3), between});
    EXPECT_EQ(SelectedAtoms(molecule), (std::vector<int>{0, 1}));
}

TEST_F(DialogTest, ButtonsFollowTheMoleculeOnEachTick) {
    Tick();
    EXPECT_FALSE(dialog.m_btnDelete.IsWindowEnabled());
    EXPECT_FALSE(dialog.m_btnGetGroups.IsWindowEnabled());
    EXPECT_FALSE(dialog.m_btnSetGroup.IsWindowEnabled());
    EXPECT_EQ(dialog.m_radioSelRect.GetCheck(), BST_CHECKED);

    const CRect box = Around({0, 1});
    DragRectangle(box.TopLeft(), box.BottomRight());
    Tick();
    EXPECT_TRUE(dialog.m_btnDelete.IsWindowEnabled());
    EXPECT_FALSE(dialog.m_btnGetGroups.IsWindowEnabled()) << "no current method";

    ClickRow(dialog.m_listMethods, 1);
    EXPECT_EQ(molecule.GetCurrentMethod(), 7);
    Tick();
    EXPECT_TRUE(dialog.m_btnGetGroups.IsWindowEnabled());
    EXPECT_FALSE(dialog.m_btnSetGroup.IsWindowEnabled()) << "no name chosen";

    ClickButton(dialog.m_btnGetGroups);
    ClickRow(dialog.m_listGroups, 1);
    EXPECT_EQ(dialog.m_listGroups.GetSelectedGroup(), CString(L"amine"));
    Tick();
    EXPECT_TRUE(dialog.m_btnSetGroup.IsWindowEnabled());

    molecule.SetShowAllGroups(true);
    Tick();
    EXPECT_FALSE(dialog.m_btnGetGroups.IsWindowEnabled()) << "show-all needs no Get";
}

TEST_F(DialogTest, SetCreatesTheGroupAndRefusesAtomsAlreadyAssigned) {
    PrepareSet();
    ASSERT_TRUE(dialog.m_btnSetGroup.IsWindowEnabled());
    ClickButton(dialog.m_btnSetGroup);

    Array<CString> names;
    molecule.GetFuncGroupsForMethod(3, names);
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names[0], CString(L"hydroxyl"));
    Array<int> atoms;
    molecule.GetAtomsForFuncGroup(3, 0, atoms);
    EXPECT_EQ(atoms.GetSize(), 2);
    EXPECT_EQ(SelectedAtoms(molecule), (std::vector<int>{0, 1})) << "the selection stays";
    EXPECT_EQ(dialog.m_listGroups.GetItemCount(), 0);
    EXPECT_FALSE(dialog.m_listGroups.HasSelectedGroup());
    EXPECT_TRUE(messages.Texts().empty());

    ClickButton(dialog.m_btnGetGroups);
    ClickRow(dialog.m_listGroups, 1);
    Tick();
    ClickButton(dialog.m_btnSetGroup);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], kAlreadyAssigned);
    EXPECT_EQ(messages.Types()[0], MB_OK);
    Array<CString> after;
    molecule.GetFuncGroupsForMethod(3, after);
    EXPECT_EQ(after.GetSize(), 1) << "no second group";
    EXPECT_EQ(dialog.m_listGroups.GetItemCount(), 0);
}

TEST_F(DialogTest, GetReportsUnconnectedAtomsAndListsNothing) {
    ClickRow(dialog.m_listMethods, 0);
    // Atoms 0 and 2 without atom 1, which joins them.
    const CRect box = Around({0, 2});
    DragRectangle(box.TopLeft(), box.BottomRight());
    ASSERT_EQ(SelectedAtoms(molecule), (std::vector<int>{0, 2}));
    Tick();
    ClickButton(dialog.m_btnGetGroups);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0], kUnconnected);
    EXPECT_EQ(molecule.requests, 0);
    EXPECT_EQ(dialog.m_listGroups.GetItemCount(), 0);
}

TEST_F(DialogTest, ShowAllFillsTheListAndAPressOnTheCanvasKeepsIt) {
    ClickRow(dialog.m_listMethods, 0);
    Tick();
    auto* check = qobject_cast<QCheckBox*>(dialog.m_checkShowAll.GetSafeHwnd());
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->isChecked());
    ClickButton(dialog.m_checkShowAll);
    EXPECT_TRUE(molecule.IsShowingAllGroups());
    EXPECT_EQ(dialog.m_listGroups.GetItemCount(), 3) << "no selection needed";
    EXPECT_EQ(dialog.m_listGroups.GetItemText(2, 0), CString(L"carboxyl"));

    mouse->Click(Atom(4));
    EXPECT_EQ(dialog.m_listGroups.GetItemCount(), 3);

    ClickButton(dialog.m_checkShowAll);
    EXPECT_FALSE(molecule.IsShowingAllGroups());
    EXPECT_EQ(dialog.m_listGroups.GetItemCount(), 0) << "no selection, nothing listed";
}

TEST_F(DialogTest, APressOnTheCanvasClearsTheCandidatesButOneBesideItDoesNot) {
    PrepareSet();
    ASSERT_EQ(dialog.m_listGroups.GetItemCount(), 2);
    mouse->Click(CPoint(2, 2));  // the dialog's background
    EXPECT_FALSE(dialog.m_canvas.m_mouseDown);
    EXPECT_EQ(dialog.m_listGroups.GetItemCount(), 2);
    EXPECT_TRUE(dialog.m_listGroups.HasSelectedGroup());

    mouse->Click(Atom(4));
    EXPECT_EQ(dialog.m_listGroups.GetItemCount(), 0);
    EXPECT_FALSE(dialog.m_listGroups.HasSelectedGroup());
}

TEST_F(DialogTest, ChangeOfMethodIsNoticedOnTheNextTick) {
    molecule.SetShowAllGroups(true);
    ClickRow(dialog.m_listMethods, 0);
    EXPECT_EQ(dialog.m_listGroups.GetItemCount(), 0);
    Tick();
    EXPECT_EQ(dialog.m_lastMethod, 3);
    EXPECT_EQ(dialog.m_listGroups.GetItemCount(), 3) << "filled with show-all on";

    molecule.SetShowAllGroups(false);
    ClickRow(dialog.m_listMethods, 5);  // below the last row
    EXPECT_EQ(molecule.GetCurrentMethod(), -1);
    Tick();
    EXPECT_EQ(dialog.m_lastMethod, -1);
    EXPECT_EQ(dialog.m_listGroups.GetItemCount(), 0) << "cleared with show-all off";
}

TEST_F(DialogTest, DeleteRemovesEveryGroupWhoseAtomsAreAllSelected) {
    Array<int> first;
    first.Add(0);
    first.Add(1);
    Array<int> second;
    second.Add(2);
    second.Add(3);
    molecule.SetAtomsForFuncGroup(3, L"a", first);
    molecule.SetAtomsForFuncGroup(3, L"b", second);
    molecule.SetCurrentMethod(3);
    const CRect part = Around({1, 2, 3});
    DragRectangle(part.TopLeft(), part.BottomRight());
    Tick();
    ClickButton(dialog.m_btnDelete);
    Array<CString> names;
    molecule.GetFuncGroupsForMethod(3, names);
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names[0], CString(L"a")) << "a group selected in part stays";
}

TEST_F(DialogTest, TheRealTimerUpdatesTheButtons) {
    const CRect box = Around({0, 1});
    DragRectangle(box.TopLeft(), box.BottomRight());
    EXPECT_TRUE(dialog.HasTimer(CDialogMolGroup::kTimerId));
    for (int i = 0; i < 100 && !dialog.m_btnDelete.IsWindowEnabled(); ++i) {
        QTest::qWait(10);
    }
    EXPECT_TRUE(dialog.m_btnDelete.IsWindowEnabled());
}

TEST_F(DialogTest, ModeButtonsShowTheirBitmapsAndTheTemplateTexts) {
    auto* rect = qobject_cast<QPushButton*>(dialog.m_radioSelRect.GetSafeHwnd());
    auto* free = qobject_cast<QPushButton*>(dialog.m_radioSelFree.GetSafeHwnd());
    ASSERT_NE(rect, nullptr);
    ASSERT_NE(free, nullptr);
    EXPECT_FALSE(rect->icon().isNull());
    EXPECT_EQ(rect->iconSize(), QSize(24, 25));
    EXPECT_EQ(free->iconSize(), QSize(24, 24));
    EXPECT_TRUE(rect->text().isEmpty());
    EXPECT_EQ(dialog.GetWindowText(), CString(L"Define Functional Groups"));
    EXPECT_EQ(dialog.m_listMethods.GetItemCount(), 2);
    EXPECT_EQ(dialog.m_listGroups.GetColumnHeading(0), CString(L"Functional Groups"));
}

// Runs the dialog modally, closing it from inside the loop with a key.
int RunAndPress(CDialogMolGroup& dialog, Qt::Key key, std::function<void()> inside = {}) {
    QTimer::singleShot(0, [&dialog, key, inside] {
        if (inside)
            inside();
        QTest::keyClick(dialog.GetSafeHwnd(), key);
    });
    return static_cast<int>(dialog.DoModal());
}

class ModalDialogTest : public UiTest {};

TEST_F(ModalDialogTest, CancelKeepsGroupsAndLeavesNoMethodOrSelection) {
    CDialogMolGroup dialog(molecule, nullptr);
    const int result = RunAndPress(dialog, Qt::Key_Escape, [&] {
        molecule.SetCurrentMethod(3);
        molecule.SetAtomSelection(0, true);
        molecule.SetAtomSelection(1, true);
        molecule.SetFunctionalGroup(L"hydroxyl");
        molecule.SetShowAllGroups(true);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(molecule.GetCurrentMethod(), -1);
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 0);
    EXPECT_TRUE(SelectedAtoms(molecule).empty());
    EXPECT_TRUE(molecule.IsShowingAllGroups()) << "keeps its last value";
    Array<CString> names;
    molecule.GetFuncGroupsForMethod(3, names);
    EXPECT_EQ(names.GetSize(), 1);
}

TEST_F(ModalDialogTest, EnterClosesWithOkAndTheTimerStops) {
    CDialogMolGroup dialog(molecule, nullptr);
    bool timerRan = false;
    const int result = RunAndPress(dialog, Qt::Key_Return, [&] {
        timerRan = dialog.HasTimer(CDialogMolGroup::kTimerId);
        molecule.SetAtomSelection(2, true);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(timerRan);
    EXPECT_FALSE(dialog.HasTimer(CDialogMolGroup::kTimerId));
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 0);
}

TEST_F(ModalDialogTest, WithoutAMoleculeOnlyDeleteIsEnabledAndOkCloses) {
    CDialogMolGroup dialog;
    bool deleteEnabled = false;
    bool getEnabled = true;
    bool setEnabled = true;
    int methods = -1;
    const int result = RunAndPress(dialog, Qt::Key_Return, [&] {
        dialog.SendMessage(WM_TIMER, CDialogMolGroup::kTimerId);
        deleteEnabled = dialog.m_btnDelete.IsWindowEnabled();
        getEnabled = dialog.m_btnGetGroups.IsWindowEnabled();
        setEnabled = dialog.m_btnSetGroup.IsWindowEnabled();
        methods = dialog.m_listMethods.GetItemCount();
        QTest::mouseClick(dialog.m_btnDelete.GetSafeHwnd(), Qt::LeftButton);
        dialog.SendMessage(WM_COMMAND, IDC_MOLGROUP_CHECKALL);
        dialog.m_canvas.GetSafeHwnd()->repaint();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(deleteEnabled);
    EXPECT_FALSE(getEnabled);
    EXPECT_FALSE(setEnabled);
    EXPECT_EQ(methods, 0);
}

}  // namespace
}  // namespace molstruct::testing
