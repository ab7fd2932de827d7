// Saves pictures of the dialog and of both pages with a real molecule, two methods, selected
// atoms and two coloured groups, for a person to review.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QTreeWidget>

#include "molstruct/platform/file_reader.h"
#include "molstruct/ui/dialog_group_and_number.h"
#include "molstruct/ui/dialog_mol_group.h"
#include "molstruct/ui/page_func_group.h"
#include "molstruct/ui/page_number_atoms.h"
#include "ui_test_support.h"

namespace molstruct::testing {
namespace {

Array<int> Atoms(std::initializer_list<int> indices) {
    Array<int> atoms;
    for (int index : indices) {
        atoms.Add(index);
    }
    return atoms;
}

class ScreenshotTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        QFile file(QString(MOLSTRUCT_TEST_DATA_DIR) + "/pubchem_1352598.mol");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(file.readAll());
        molecule.ParseLines(CString(text.toStdWString()));
        ASSERT_EQ(molecule.GetNumAtoms(), 27);
        // The ester and the phenyl ring of method 3, the nitrogen-oxygen part selected.
        molecule.SetAtomsForFuncGroup(3, L"ester", Atoms({2, 3, 17, 20}));
        molecule.SetAtomsForFuncGroup(3, L"phenyl", Atoms({19, 21, 22, 23, 24, 26}));
        molecule.SetCurrentMethod(3);
        molecule.SetAtomSelection(Atoms({1, 4, 6, 7}), true);
        ASSERT_TRUE(QDir().mkpath(MOLSTRUCT_SCREENSHOT_DIR));
    }

    static void Save(QWidget* widget, const char* name) {
        ProcessEvents();
        const QImage image = widget->grab().toImage();
        const QString path = QString(MOLSTRUCT_SCREENSHOT_DIR) + "/" + name;
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        EXPECT_GT(image.width(), 600);
        // The canvas is white where nothing is drawn; the bonds and labels are dark.
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                dark += qGray(image.pixel(x, y)) < 80 ? 1 : 0;
            }
        }
        EXPECT_GT(dark, 200) << name;
    }

    static void ChooseFirstName(ListFuncGroups& list) {
        auto* tree = qobject_cast<QTreeWidget*>(list.GetSafeHwnd());
        ASSERT_GT(tree->topLevelItemCount(), 0);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(tree->topLevelItem(0)).center());
    }
};

TEST_F(ScreenshotTest, FunctionalGroupDialog) {
    CDialogMolGroup dialog(molecule, nullptr);
    ASSERT_TRUE(dialog.Create());
    WindowOf(dialog);
    dialog.SendMessage(WM_TIMER, CDialogMolGroup::kTimerId);
    dialog.m_listGroups.FillList();
    ChooseFirstName(dialog.m_listGroups);
    dialog.SendMessage(WM_TIMER, CDialogMolGroup::kTimerId);
    Save(dialog.GetSafeHwnd(), "functional_group_dialog.png");
    dialog.DestroyWindow();
}

TEST_F(ScreenshotTest, GroupAndNumberingSheet) {
    CDialogGroupAndNumber sheet(L"Functional Groups and Atom Numbers", &molecule, true, true);
    QTimer::singleShot(0, [&] {
        auto* groups = dynamic_cast<CPageFuncGroup*>(sheet.GetActivePage());
        ASSERT_NE(groups, nullptr);
        groups->SendMessage(WM_TIMER, CPageFuncGroup::kTimerId);
        groups->m_listGroups.FillList();
        ChooseFirstName(groups->m_listGroups);
        groups->SendMessage(WM_TIMER, CPageFuncGroup::kTimerId);
        Save(sheet.GetSafeHwnd(), "sheet_functional_groups.png");
        sheet.GetTabControl()->setCurrentIndex(1);
        Save(sheet.GetSafeHwnd(), "sheet_atom_numbering.png");
        sheet.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

}  // namespace
}  // namespace molstruct::testing
