// Cancel of the library's dialogs brings back the structure as it was, and every change is one
// step of Undo and Redo.
#include <QAction>
#include <QTemporaryDir>

#include "dialog_driver.h"
#include "group_detection.h"
#include "window_fixture.h"

namespace molstruct::studio {
namespace {

using namespace testing;

class StudioEditingTest : public StudioFixture {};

// The content of the document a user sees: groups of every method and the user numbers.
struct Content {
    std::vector<GroupSnapshot> classes;
    std::vector<GroupSnapshot> features;
    std::vector<int> numbers;
    bool operator==(const Content&) const = default;
};

Content ContentOf(StudioMolecule& molecule) {
    return {Groups(molecule, 10), Groups(molecule, 20), UserNumbersOf(molecule)};
}

TEST_F(StudioEditingTest, CancelBringsBackGroupsNumbersAndSelection) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    window.show();
    Molecule().SetAtomsForFuncGroup(10, L"amide", AtomArray(kAmideAnilide));
    Molecule().SetAtomSelection(AtomArray(kAmideRing), true);
    const Content before = ContentOf(Molecule());
    const bool modifiedBefore = window.Document().IsModified();

    const struct {
        const char* dialog;
        std::function<void(QWidget&, CMolecule&)> steps;
        std::function<void()> run;
    } cases[] = {
        {"functional groups, a new group and a deleted one",
         [](QWidget& dialog, CMolecule& molecule) {
             DefineGroup(dialog, molecule, QStringLiteral("Features"), {1, 3, 15},
                         QStringLiteral("donor"));
             ClickRow(dialog, kMethodList, QStringLiteral("Classes"));
             DragAround(dialog, molecule, {0, 2, 7});
             Click(dialog, kDelete);
         },
         [this] { window.EditFunctionalGroups(); }},
        {"groups and numbering, renumbered atoms",
         [](QWidget& sheet, CMolecule& molecule) {
             auto* tabs = sheet.findChild<QTabWidget*>();
             ASSERT_NE(tabs, nullptr);
             tabs->setCurrentIndex(1);
             QTest::qWait(kTimerTicks);
             Click(sheet, kResetNumber);
             for (const int atom : {5, 4, 3}) {
                 ClickAtom(sheet, molecule, atom);
             }
         },
         [this] { window.EditGroupsAndNumbering(); }},
    };
    for (const auto& c : cases) {
        CMolecule& molecule = Molecule();
        bool changedInDialog = false;
        WhenModalShows([&](QWidget& dialog) {
            c.steps(dialog, molecule);
            changedInDialog = !(ContentOf(Molecule()) == before);
            Click(dialog, 2);  // Cancel
        });
        c.run();
        EXPECT_TRUE(changedInDialog) << c.dialog << ": the steps changed the molecule";
        EXPECT_EQ(ContentOf(Molecule()), before) << c.dialog;
        EXPECT_EQ(SelectedAtoms(Molecule()), kAmideRing) << c.dialog;
        EXPECT_EQ(window.Document().IsModified(), modifiedBefore) << c.dialog;
        EXPECT_FALSE(window.CanRedo()) << c.dialog;
    }
    EXPECT_FALSE(window.windowTitle().contains(QStringLiteral(" *")));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(StudioEditingTest, OkIsOneUndoStepAndAnUnchangedOkIsNone) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    window.show();
    WhenModalShows([&](QWidget& dialog) { Click(dialog, kOk); });
    window.EditFunctionalGroups();
    EXPECT_FALSE(window.CanUndo()) << "OK without a change";
    EXPECT_FALSE(window.Document().IsModified());

    CMolecule& molecule = Molecule();
    WhenModalShows([&](QWidget& dialog) {
        DefineGroup(dialog, molecule, QStringLiteral("Classes"), {9, 10, 11, 12, 13, 14},
                    QStringLiteral("aromatic ring"));
        Click(dialog, kOk);
    });
    window.EditFunctionalGroups();
    ASSERT_EQ(Groups(Molecule(), 10).size(), 1u);
    EXPECT_TRUE(window.Document().IsModified());
    ASSERT_TRUE(window.Undo());
    EXPECT_TRUE(Groups(Molecule(), 10).empty());
    EXPECT_FALSE(window.Document().IsModified()) << "back at the state the file was opened in";
    ASSERT_TRUE(window.Redo());
    EXPECT_EQ(Groups(Molecule(), 10).size(), 1u);
    EXPECT_TRUE(window.Document().IsModified());
}

TEST_F(StudioEditingTest, UndoAndRedoWalkASequenceOfEdits) {
    ASSERT_TRUE(window.OpenPath(DataPath("three.sdf")));  // record 2: 2164301
    const QString firstTitle = window.Document().Title();
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    window.ShowMode({ViewMode::Kind::Groups, 10});
    window.DetectGroupsInCurrentMethod();  // two amides
    const std::vector<GroupSnapshot> detected = Groups(Molecule(), 10);
    ASSERT_EQ(detected.size(), 2u);
    QTemporaryDir dir;
    const QString methods =
        WriteTemp(dir, "m.json",
                  R"({"methods": [{"id": 10, "name": "Renamed"}, {"id": 40, "name": "New"}]})");
    ASSERT_TRUE(window.LoadMethodsFile(methods));
    ASSERT_EQ(MethodName(Molecule(), 40), QStringLiteral("New"));

    // Back through the methods file, the detection and the opening, to the first file.
    ASSERT_TRUE(window.Undo());
    EXPECT_EQ(MethodName(Molecule(), 40), QString());
    EXPECT_EQ(Groups(Molecule(), 10), detected) << "groups and their colours come back";
    ASSERT_TRUE(window.Undo());
    EXPECT_TRUE(Groups(Molecule(), 10).empty());
    EXPECT_EQ(window.Document().Title(), QStringLiteral("2164301"));
    EXPECT_EQ(window.Document().SourcePath(), DataPath("amide.mol"));
    ASSERT_TRUE(window.Undo());
    EXPECT_EQ(window.Document().Title(), firstTitle);
    EXPECT_EQ(window.Document().SourcePath(), DataPath("three.sdf"));
    EXPECT_EQ(window.Info().FormulaText(), QStringLiteral("C12H16N2O2"));
    EXPECT_FALSE(window.Undo()) << "nothing before the first file";
    EXPECT_FALSE(window.Action(QStringLiteral("undo"))->isEnabled());

    // Forward again, then a new edit drops what could have been redone.
    ASSERT_TRUE(window.Redo());
    ASSERT_TRUE(window.Redo());
    EXPECT_EQ(Groups(Molecule(), 10), detected);
    window.ShowMode({ViewMode::Kind::Groups, 20});
    window.DetectGroupsInCurrentMethod();
    EXPECT_FALSE(window.CanRedo());
    EXPECT_FALSE(window.Action(QStringLiteral("redo"))->isEnabled());
    ASSERT_TRUE(window.Undo());
    EXPECT_TRUE(Groups(Molecule(), 20).empty());
    EXPECT_EQ(Groups(Molecule(), 10), detected);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(StudioEditingTest, UndoAndRedoShortcutsReachTheWindow) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    window.ShowMode({ViewMode::Kind::Groups, 10});
    window.DetectGroupsInCurrentMethod();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Groups(Molecule(), 10).empty());
    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Groups(Molecule(), 10).size(), 2u);
}

}  // namespace
}  // namespace molstruct::studio
