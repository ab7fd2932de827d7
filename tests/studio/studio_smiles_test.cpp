// SMILES and InChI in the studio: SMILES files open as records, pasted lines become structures,
// and the shown structure copies as either.
#include <zlib.h>
#include <QClipboard>
#include <QTemporaryDir>

#include "record_file.h"
#include "window_fixture.h"

namespace molstruct::studio {
namespace {

using namespace testing;

const QByteArray kThreeLines =
    "c1ccccc1O phenol\n"
    "# a comment line\n"
    "\n"
    "CC(=O)N[C@@H](C)C(=O)O acetylalanine\n"
    "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3 ethanol\n";

QString WriteGzipped(const QTemporaryDir& dir, const char* name, const QByteArray& text) {
    const QByteArray path = dir.filePath(QString::fromUtf8(name)).toLocal8Bit();
    gzFile file = gzopen(path.constData(), "wb");
    EXPECT_EQ(gzwrite(file, text.constData(), static_cast<unsigned>(text.size())), text.size());
    EXPECT_EQ(gzclose(file), Z_OK);
    return QString::fromLocal8Bit(path);
}

std::vector<QString> Titles(const std::vector<MolfileRecord>& records) {
    std::vector<QString> titles;
    for (const MolfileRecord& record : records) {
        titles.push_back(record.title);
    }
    return titles;
}

// True when the atoms do not all lie at one point: the structure was laid out.
bool IsLaidOut(CMolecule& molecule) {
    for (int i = 1; i < molecule.GetNumAtoms(); ++i) {
        const Atom& atom = molecule.GetAtomAt(i);
        if (atom.GetX() != molecule.GetAtomAt(0).GetX() ||
            atom.GetY() != molecule.GetAtomAt(0).GetY()) {
            return true;
        }
    }
    return false;
}

class StudioSmilesTest : public StudioFixture {
  protected:
    StudioSmilesTest() { pick = 1; }
    QTemporaryDir dir;
};

TEST_F(StudioSmilesTest, SmilesFilesOpenAsNamedLaidOutRecordsAndSaveAsSd) {
    const QString paths[] = {WriteTemp(dir, "three.smi", kThreeLines),
                             WriteGzipped(dir, "three.SMILES.gz", kThreeLines)};
    for (const QString& path : paths) {
        errors.clear();
        ASSERT_TRUE(window.OpenPath(path)) << path.toStdString();
        EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
        const std::shared_ptr<const RecordSource>& records = window.Document().Records();
        ASSERT_TRUE(records);
        EXPECT_EQ(Titles(records->records),
                  (std::vector<QString>{"phenol", "acetylalanine", "ethanol"}));
        EXPECT_EQ(window.Records().List().count(), 3) << path.toStdString();
        EXPECT_EQ(window.Info().FormulaText(), QStringLiteral("C5H9NO3")) << path.toStdString();
        EXPECT_TRUE(IsLaidOut(Molecule())) << path.toStdString();
        ASSERT_TRUE(window.ShowRecord(2));
        EXPECT_EQ(window.Info().FormulaText(), QStringLiteral("C2H6O")) << "the InChI line";
        EXPECT_TRUE(IsLaidOut(Molecule()));
    }
    const QString saved = dir.filePath(QStringLiteral("saved.sdf"));
    ASSERT_TRUE(window.SaveRecordsTo(saved));
    QString error;
    const std::optional<std::vector<MolfileRecord>> reread = ReadMolfileRecords(saved, error);
    ASSERT_TRUE(reread) << error.toStdString();
    EXPECT_EQ(Titles(*reread), (std::vector<QString>{"phenol", "acetylalanine", "ethanol"}));
    EXPECT_TRUE(ToQString(reread->front().text).contains(QStringLiteral("M  END")));
}

TEST_F(StudioSmilesTest, LinesOfAFileThatCannotBeReadAreLeftOutWithTheReadersReason) {
    pick = 0;
    const QString path = WriteTemp(dir, "bad.smi", "C1CC ring\nCCO ethanol\nC[Xy] odd\n");
    ASSERT_TRUE(window.OpenPath(path));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("line 1: position"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("never closed"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("line 3: "))) << errors[0].toStdString();
    EXPECT_EQ(Titles(window.Document().Records()->records), (std::vector<QString>{"ethanol"}));

    errors.clear();
    EXPECT_FALSE(window.OpenPath(WriteTemp(dir, "worse.smi", "C1CC\n")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("never closed"))) << errors[0].toStdString();
    EXPECT_FALSE(window.OpenPath(WriteTemp(dir, "empty.smi", "# nothing\n\n")));
    EXPECT_TRUE(errors.back().contains(QStringLiteral("holds no structure")))
        << errors.back().toStdString();
}

TEST_F(StudioSmilesTest, PastedSmilesAndInchiBecomeTheShownStructures) {
    const struct {
        const char* text;
        const char* formula;
    } single[] = {{"OCC", "C2H6O"},
                  {"  c1ccncc1  pyridine\n", "C5H5N"},
                  {"InChI=1S/CH4O/c1-2/h2H,1H3", "CH4O"}};
    for (const auto& c : single) {
        QApplication::clipboard()->setText(QString::fromUtf8(c.text));
        ASSERT_TRUE(window.Paste()) << c.text << errors.join("\n").toStdString();
        EXPECT_EQ(window.Info().FormulaText(), QString::fromUtf8(c.formula)) << c.text;
        EXPECT_TRUE(IsLaidOut(Molecule())) << c.text;
        EXPECT_FALSE(window.Document().Records()) << "one structure is no record list";
    }

    QApplication::clipboard()->setText(QString::fromUtf8(kThreeLines));
    ASSERT_TRUE(window.Paste());
    const std::shared_ptr<const RecordSource>& records = window.Document().Records();
    ASSERT_TRUE(records);
    EXPECT_EQ(Titles(records->records),
              (std::vector<QString>{"phenol", "acetylalanine", "ethanol"}));
    EXPECT_EQ(window.Info().FormulaText(), QStringLiteral("C6H6O"));
    EXPECT_TRUE(window.NextRecord());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

TEST_F(StudioSmilesTest, ABadPastedLineShowsTheReadersMessageAndChangesNothing) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    StudioMolecule* shown = window.Document().Molecule();
    const struct {
        const char* text;
        const char* message;
    } cases[] = {{"C1CC", "Cannot read the pasted structure: position"},
                 {"CCO\nC1CC\n", "line 2: position"},
                 {"InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3\nInChI=1S/garbage", "line 2: "}};
    for (const auto& c : cases) {
        errors.clear();
        QApplication::clipboard()->setText(QString::fromUtf8(c.text));
        EXPECT_FALSE(window.Paste()) << c.text;
        ASSERT_EQ(errors.size(), 1) << c.text;
        EXPECT_TRUE(errors[0].contains(QString::fromUtf8(c.message))) << errors[0].toStdString();
        EXPECT_EQ(window.Document().Molecule(), shown) << c.text;
    }
}

TEST_F(StudioSmilesTest, CopiesAsCanonicalSmilesAndAsInchi) {
    for (const char* order : {"OCC", "C(O)C"}) {
        QApplication::clipboard()->setText(QString::fromUtf8(order));
        ASSERT_TRUE(window.Paste());
        window.Action(QStringLiteral("copySmiles"))->trigger();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("CCO")) << order;
    }
    window.Action(QStringLiteral("copyInchi"))->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(),
              QStringLiteral("InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3"));
    EXPECT_TRUE(window.StatusText().contains(QStringLiteral("LFQSCWFLJHTTHZ-UHFFFAOYSA-N")))
        << window.StatusText().toStdString();

    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    const QString formula = window.Info().FormulaText();
    for (const char* action : {"copySmiles", "copyInchi"}) {
        window.Action(QString::fromUtf8(action))->trigger();
        ASSERT_TRUE(window.OpenPath(DataPath("k6.mol")));
        ASSERT_TRUE(window.Paste()) << action;
        EXPECT_EQ(window.Info().FormulaText(), formula) << action << " pastes back";
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

}  // namespace
}  // namespace molstruct::studio
