// The whole road of a host: open a molfile, define groups in the functional-group dialog and
// renumber atoms in the group-and-numbering sheet (both driven by synthetic input), save the
// project, open it again and find the same groups, colours and numbers.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "dialog_driver.h"
#include "main_window.h"
#include "studio_test_support.h"
#include "support/recording_sink.h"

namespace molstruct::studio {
namespace {

using namespace testing;

// Atoms of 4-pentanamidobenzamide (amide.mol), 0-based.
constexpr std::initializer_list<int> kAnilide = {0, 7, 2};  // O=C-N of the chain
constexpr std::initializer_list<int> kRing = {9, 10, 11, 12, 13, 14};
constexpr std::initializer_list<int> kCarboxamide = {1, 15, 3};  // O=C-NH2 on the ring

std::vector<int> UserNumbers(CMolecule& molecule) {
    std::vector<int> numbers;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        numbers.push_back(molecule.GetAtomAt(i).GetUserNumber());
    }
    return numbers;
}

QStringList TreeTexts(const QTreeWidget& tree) {
    QStringList texts;
    for (int m = 0; m < tree.topLevelItemCount(); ++m) {
        const QTreeWidgetItem* method = tree.topLevelItem(m);
        for (int g = 0; g < method->childCount(); ++g) {
            texts.append(method->text(0) + QStringLiteral(": ") + method->child(g)->text(0) +
                         QStringLiteral(" (") + method->child(g)->text(GroupsPanel::kAtomsColumn) +
                         QStringLiteral(")"));
        }
    }
    return texts;
}

class StudioRoundTripTest : public ::testing::Test {
  protected:
    StudioRoundTripTest() {
        for (MainWindow* window : {&first, &second}) {
            window->SetErrorReporter([this](const QString& text) { errors.append(text); });
            window->SetUnsavedChangesAsker([] { return QMessageBox::Discard; });
            window->resize(1000, 600);
        }
    }

    ApplicationScope app;
    molstruct::testing::RecordingSink messages;
    MainWindow first{TestCatalog()};
    MainWindow second{MethodCatalog{}};
    QStringList errors;
};

TEST_F(StudioRoundTripTest, GroupsColoursAndNumbersSurviveSaveAndReopen) {
    ASSERT_TRUE(first.OpenPath(DataPath("amide.mol")));
    first.show();
    StudioMolecule& molecule = *first.Document().Molecule();

    WhenModalShows([&](QWidget& dialog) {
        DefineGroup(dialog, molecule, QStringLiteral("Classes"), kAnilide, QStringLiteral("amide"));
        DefineGroup(dialog, molecule, QStringLiteral("Classes"), kRing,
                    QStringLiteral("aromatic ring"));
        DefineGroup(dialog, molecule, QStringLiteral("Features"), kAnilide,
                    QStringLiteral("acceptor"));
        Click(dialog, kOk);
    });
    first.EditFunctionalGroups();
    EXPECT_EQ(molecule.GetCurrentMethod(), -1) << "the dialog leaves no method current";
    EXPECT_EQ(molecule.GetNumSelectedAtoms(), 0);

    // The sheet: one more group on its first page, then renumbering on the second.
    WhenModalShows([&](QWidget& sheet) {
        DefineGroup(sheet, molecule, QStringLiteral("Classes"), kCarboxamide,
                    QStringLiteral("amide"));
        auto* tabs = sheet.findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), 2);
        tabs->setCurrentIndex(1);
        QTest::qWait(kTimerTicks);
        Click(sheet, kResetNumber);
        for (const int atom : {2, 0, 7}) {  // N, O, C of the anilide get 1, 2, 3
            ClickAtom(sheet, molecule, atom);
        }
        Click(sheet, kOk);
    });
    first.EditGroupsAndNumbering();
    EXPECT_TRUE(messages.Texts().empty()) << "no message box was needed";

    const std::vector<GroupSnapshot> classes = Groups(molecule, 10);
    ASSERT_EQ(classes.size(), 3u);
    EXPECT_EQ(classes[0], (GroupSnapshot{"amide", {0, 2, 7}, RGB(255, 0, 128)}));
    EXPECT_EQ(classes[1],
              (GroupSnapshot{"aromatic ring", {9, 10, 11, 12, 13, 14}, RGB(0, 0, 255)}));
    EXPECT_EQ(classes[2], (GroupSnapshot{"amide", {1, 3, 15}, RGB(0, 255, 0)}));
    EXPECT_EQ(Groups(molecule, 20),
              (std::vector<GroupSnapshot>{{"acceptor", {0, 2, 7}, RGB(255, 0, 128)}}));
    const std::vector<int> numbers = UserNumbers(molecule);
    EXPECT_EQ(numbers[2], 1);
    EXPECT_EQ(numbers[0], 2);
    EXPECT_EQ(numbers[7], 3);
    std::vector<int> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < static_cast<int>(sorted.size()); ++i) {
        EXPECT_EQ(sorted[i], i + 1) << "the numbers stay a permutation";
    }

    // The window shows the groups per method (atoms by user number) and the numbers.
    EXPECT_EQ(
        TreeTexts(first.Info().GroupTree()),
        (QStringList{"Classes: amide (2, 1, 3)", "Classes: aromatic ring (10, 11, 12, 13, 14, 15)",
                     "Classes: amide (8, 4, 16)", "Features: acceptor (2, 1, 3)"}));
    EXPECT_EQ(first.Info().NumberTable().item(2, 2)->text(), QStringLiteral("1"));
    EXPECT_TRUE(first.Document().IsModified());

    QTemporaryDir dir;
    const QString project = dir.filePath("amide.msproj");
    ASSERT_TRUE(first.SaveProjectTo(project));
    EXPECT_FALSE(first.Document().IsModified());

    ASSERT_TRUE(second.OpenPath(project));
    StudioMolecule& reopened = *second.Document().Molecule();
    for (const int method : {10, 20, 30}) {
        EXPECT_EQ(Groups(reopened, method), Groups(molecule, method)) << method;
    }
    EXPECT_EQ(UserNumbers(reopened), numbers);
    EXPECT_EQ(TreeTexts(second.Info().GroupTree()), TreeTexts(first.Info().GroupTree()));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();

    // For the documentation: the reopened project with the groups of the first method.
    second.ShowMode({ViewMode::Kind::Groups, 10});
    second.Info().ShowGroupsPage();
    second.show();
    QTest::qWait(50);
    EXPECT_TRUE(second.grab().save(
        QDir(QStringLiteral(STUDIO_SCREENSHOT_DIR)).filePath(QStringLiteral("studio.png"))));
}

}  // namespace
}  // namespace molstruct::studio
