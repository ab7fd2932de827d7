// The info panel's values: Hill formula, average mass, smallest rings, the walk's cycles on
// request, and the problems of an invalid record.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "window_fixture.h"

namespace molstruct::studio {
namespace {

using testing::StudioFixture;
using testing::WriteTemp;

QString SharedData(const char* name) {
    return QDir(QStringLiteral(STUDIO_SHARED_TEST_DATA_DIR)).filePath(QString::fromUtf8(name));
}

// Methanol's two atoms with the given atom-2 and bond lines.
QByteArray TwoAtoms(const char* secondAtom, const char* bond) {
    return QByteArray(
               "methanol\n  test\n\n  2  1  0  0  0  0  0  0  0  0999 V2000\n"
               "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n") +
           secondAtom + "\n" + bond + "\nM  END\n";
}

const char* const kOxygen = "    1.0000    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0";

class StudioValuesTest : public StudioFixture {};

TEST_F(StudioValuesTest, ExampleShowsHillFormulaAverageMassAndSmallestRings) {
    ASSERT_TRUE(window.OpenPath(QStringLiteral(STUDIO_EXAMPLE_MOLFILE)));
    const InfoPanel& info = window.Info();
    EXPECT_EQ(info.FormulaText(), QStringLiteral("C19H17N3O5"));
    EXPECT_EQ(info.WeightText(), QStringLiteral("367.361"));
    EXPECT_EQ(info.RingsText(), QStringLiteral("4 smallest rings"));
    ASSERT_EQ(info.RingLines().size(), 4);
    EXPECT_TRUE(info.RingLines()[0].startsWith(QStringLiteral("5-ring: ")))
        << info.RingLines()[0].toStdString();
    EXPECT_EQ(info.ValidText(), QStringLiteral("yes"));
    EXPECT_TRUE(info.ProblemLines().isEmpty());
    EXPECT_EQ(window.StatusText(), window.Document().SourcePath());
}

TEST_F(StudioValuesTest, HillFormulaCarriesTheCharge) {
    QTemporaryDir dir;
    const char* const oxide =
        "    1.0000    0.0000    0.0000 O   0  5  0  0  0  0  0  0  0  0  0  0";
    ASSERT_TRUE(window.OpenPath(WriteTemp(dir, "methoxide.mol", TwoAtoms(oxide, "  1  2  1  0"))));
    EXPECT_EQ(window.Info().FormulaText(), QStringLiteral("CH3O-"));
    EXPECT_EQ(window.Info().WeightText(), QStringLiteral("31.034"));
}

// C60: 31 smallest rings; the walk meets thousands of cycles, listed only when asked for and
// within a list that keeps the panel's size.
TEST_F(StudioValuesTest, WalkCyclesOnlyOnRequestAndWithinTheWindow) {
    pick = 0;
    ASSERT_TRUE(window.OpenPath(SharedData("ring_systems.sdf")));
    ASSERT_EQ(window.Document().Title(), QStringLiteral("fullerene C60"));
    InfoPanel& info = window.Info();
    EXPECT_EQ(info.RingsText(), QStringLiteral("31 smallest rings"));
    EXPECT_EQ(info.RingLines().size(), 31);
    EXPECT_TRUE(info.CycleLines().isEmpty()) << "the walk's cycles are not listed by default";

    info.SetShowCycles(true);
    const qsizetype cycles = info.CycleLines().size();
    EXPECT_GT(cycles, 1000);
    EXPECT_TRUE(info.CyclesText().startsWith(QString::number(cycles)))
        << info.CyclesText().toStdString();
    window.show();
    EXPECT_LE(info.minimumSizeHint().height(), window.height())
        << "the panel fits the window with every cycle listed";
    EXPECT_LT(info.CycleList().maximumHeight(), window.height() / 2);

    info.SetShowCycles(false);
    EXPECT_TRUE(info.CycleLines().isEmpty());
    EXPECT_EQ(info.RingLines().size(), 31);
}

// Records the check finds fault with open with their problems shown; one it only warns about
// stays valid.
TEST_F(StudioValuesTest, ProblemsOfTheRecordAreShown) {
    const char* const charge99 =
        "    1.0000    0.0000    0.0000 O   0 99  0  0  0  0  0  0  0  0  0  0";
    const struct {
        const char* what;
        QByteArray text;
        const char* valid;
        const char* firstProblem;  // starts the first line of the problems list
    } cases[] = {
        {"charge code 99", TwoAtoms(charge99, "  1  2  1  0"), "no", "line 6: "},
        {"bond to a missing atom", TwoAtoms(kOxygen, "  1  7  1  0"), "no", "line 7: "},
        {"bond type 9", TwoAtoms(kOxygen, "  1  2  9  0"), "yes", "warning: line 7: "},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        ASSERT_TRUE(window.OpenPath(WriteTemp(dir, "case.mol", c.text))) << c.what;
        const InfoPanel& info = window.Info();
        EXPECT_EQ(info.ValidText(), QString::fromUtf8(c.valid)) << c.what;
        ASSERT_FALSE(info.ProblemLines().isEmpty()) << c.what;
        EXPECT_TRUE(info.ProblemLines()[0].startsWith(QString::fromUtf8(c.firstProblem)))
            << c.what << ": " << info.ProblemLines()[0].toStdString();
        const QString status = window.StatusText();
        if (info.Check().Valid()) {
            EXPECT_TRUE(status.startsWith(QStringLiteral("Valid, with 1 warning: line 7: ")))
                << c.what << ": " << status.toStdString();
        } else {
            EXPECT_TRUE(status.startsWith(QStringLiteral("Not a valid molfile: line ")))
                << c.what << ": " << status.toStdString();
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();

    // A sound record after them shows no problems.
    ASSERT_TRUE(window.OpenPath(WriteTemp(dir, "sound.mol", TwoAtoms(kOxygen, "  1  2  1  0"))));
    EXPECT_EQ(window.Info().ValidText(), QStringLiteral("yes"));
    EXPECT_TRUE(window.Info().ProblemLines().isEmpty());
    EXPECT_FALSE(window.StatusText().contains(QStringLiteral("valid")));
}

}  // namespace
}  // namespace molstruct::studio
