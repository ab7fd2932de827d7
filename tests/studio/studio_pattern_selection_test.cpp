// Edit > Select by pattern: the atoms of every unique match of a SMARTS pattern selected, a
// pattern that cannot be read reported with the reason, and a group made from the selection.
#include <QTemporaryDir>

#include "dialog_driver.h"
#include "group_detection.h"
#include "window_fixture.h"

namespace molstruct::studio {
namespace {

using namespace testing;

// Phenol: the ring carbons 0-5, the oxygen 6 on carbon 0.
constexpr char kPhenol[] =
    "phenol\n  test\n\n  7  7  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    1.4000    0.0000 C   0  0\n"
    "    1.2124    0.7000    0.0000 C   0  0\n"
    "    1.2124   -0.7000    0.0000 C   0  0\n"
    "    0.0000   -1.4000    0.0000 C   0  0\n"
    "   -1.2124   -0.7000    0.0000 C   0  0\n"
    "   -1.2124    0.7000    0.0000 C   0  0\n"
    "    0.0000    2.8000    0.0000 O   0  0\n"
    "  1  2  2  0\n  2  3  1  0\n  3  4  2  0\n  4  5  1  0\n  5  6  2  0\n  6  1  1  0\n"
    "  1  7  1  0\nM  END\n";

class PatternSelectionTest : public StudioFixture {
  protected:
    PatternSelectionTest() {
        window.SetPatternAsker([this] { return pattern; });
        EXPECT_TRUE(window.OpenPath(WriteTemp(dir, "phenol.mol", kPhenol)));
    }

    QTemporaryDir dir;
    std::optional<QString> pattern;
};

TEST_F(PatternSelectionTest, SelectsTheAtomsOfEveryUniqueMatch) {
    const struct {
        const char* smarts;
        std::vector<int> atoms;
        const char* status;
    } cases[] = {
        {"[OX2H]", {6}, "1 atom selected: 1 match of [OX2H]."},
        {"c[OH]", {0, 6}, "2 atoms selected: 1 match of c[OH]."},
        {"cc", {0, 1, 2, 3, 4, 5}, "6 atoms selected: 6 matches of cc."},
        {"[NX3]", {}, "0 atoms selected: 0 matches of [NX3]."},
    };
    Molecule().SetAtomSelection(3, true);  // replaced by each pattern's atoms
    for (const auto& c : cases) {
        SCOPED_TRACE(c.smarts);
        pattern = QString::fromUtf8(c.smarts);
        window.Action(QStringLiteral("selectByPattern"))->trigger();
        EXPECT_EQ(SelectedAtoms(Molecule()), c.atoms);
        EXPECT_EQ(window.StatusText(), QString::fromUtf8(c.status));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_FALSE(window.Document().IsModified()) << "selecting is no edit";
}

TEST_F(PatternSelectionTest, APatternThatCannotBeReadIsReportedAndTheSelectionKept) {
    Molecule().SetAtomSelection(2, true);
    for (const char* bad : {"[OX2H", "c1ccc", "C(("}) {
        SCOPED_TRACE(bad);
        errors.clear();
        EXPECT_FALSE(window.SelectByPattern(QString::fromUtf8(bad)));
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(
            QStringLiteral("The pattern %1 cannot be read: position ").arg(QString::fromUtf8(bad))))
            << errors[0].toStdString();
        EXPECT_EQ(SelectedAtoms(Molecule()), std::vector<int>{2});
    }
    pattern.reset();  // the user cancels the question
    window.Action(QStringLiteral("selectByPattern"))->trigger();
    EXPECT_EQ(SelectedAtoms(Molecule()), std::vector<int>{2});
}

TEST_F(PatternSelectionTest, AGroupIsMadeFromTheSelectedMatch) {
    ASSERT_TRUE(window.SelectByPattern(QStringLiteral("c[OH]")));
    WhenModalShows([](QWidget& dialog) {
        ClickRow(dialog, kMethodList, QStringLiteral("Classes"));
        QTest::qWait(kTimerTicks);
        Click(dialog, kGetGroups);
        ClickRow(dialog, kGroupList, QStringLiteral("alkyl"));
        Click(dialog, kSetGroup);
        Click(dialog, kOk);
    });
    window.EditFunctionalGroups();
    const std::vector<GroupSnapshot> groups = Groups(Molecule(), 10);
    ASSERT_EQ(groups.size(), 1u);
    std::vector<int> atoms = groups[0].atoms;
    std::sort(atoms.begin(), atoms.end());
    EXPECT_EQ(atoms, (std::vector<int>{0, 6}));
}

}  // namespace
}  // namespace molstruct::studio
