// A 3D record is laid out in 2D before the dialogs draw it: one step of Undo that says so, with
// the groups and numbers kept on their atoms; the file keeps its coordinates until it is saved.
#include <QDir>
#include <QTemporaryDir>

#include "dialog_driver.h"
#include "molstruct/io/molecule_layout.h"
#include "record_file.h"
#include "window_fixture.h"

namespace molstruct::studio {
namespace {

using namespace testing;

QString Record3D() {
    return QDir(QStringLiteral(STUDIO_SHARED_TEST_DATA_DIR))
        .filePath(QStringLiteral("layout_3d_record.sdf"));
}

class StudioLayoutTest : public StudioFixture {
  protected:
    // Opens the dialog through its menu entry and cancels it; whether the dialog's molecule
    // needed a layout while it was up.
    bool OpenAndCancel(const char* action) {
        bool needed = true;
        WhenModalShows([&](QWidget& dialog) {
            needed = io::NeedsLayout(Molecule());
            Click(dialog, 2);  // Cancel
        });
        window.Action(QString::fromUtf8(action))->trigger();
        return needed;
    }
};

TEST_F(StudioLayoutTest, DialogsGetA2DLayoutAsOneUndoStepKeepingGroupsAndNumbers) {
    for (const char* action : {"functionalGroups", "groupsAndNumbering"}) {
        SCOPED_TRACE(action);
        ASSERT_TRUE(window.OpenPath(Record3D())) << errors.join('\n').toStdString();
        ASSERT_TRUE(io::NeedsLayout(Molecule()));
        const DocumentState opened = window.Document().Capture();
        Molecule().SetAtomsForFuncGroup(10, L"alkyl", AtomArray({0, 1, 5}));
        Molecule().GetAtomAt(3).SetUserNumber(42);
        const CString original = Molecule().GetMolfileString();
        const int atoms = Molecule().GetNumAtoms();

        EXPECT_FALSE(OpenAndCancel(action)) << "the dialog draws the laid-out molecule";
        EXPECT_FALSE(io::NeedsLayout(Molecule()));
        EXPECT_NE(Molecule().GetMolfileString(), original);
        EXPECT_EQ(Molecule().GetNumAtoms(), atoms);
        ASSERT_EQ(Groups(Molecule(), 10).size(), 1u);
        EXPECT_EQ(Groups(Molecule(), 10)[0].atoms, (std::vector<int>{0, 1, 5}));
        EXPECT_EQ(Molecule().GetAtomAt(3).GetUserNumber(), 42);
        EXPECT_EQ(window.Action(QStringLiteral("undo"))->text(),
                  QStringLiteral("&Undo Lay out in 2D"));
        EXPECT_TRUE(window.StatusText().contains(QStringLiteral("laid out in 2D")))
            << window.StatusText().toStdString();
        EXPECT_TRUE(window.Document().IsModified());

        EXPECT_FALSE(OpenAndCancel(action));
        ASSERT_TRUE(window.Undo());
        EXPECT_FALSE(window.CanUndo()) << "a laid-out molecule is not laid out again";
        EXPECT_EQ(Molecule().GetMolfileString(), original) << "Undo brings the 3D record back";
        EXPECT_TRUE(SameContent(window.Document().Capture(), opened)) << "the record as opened";
        EXPECT_EQ(window.Action(QStringLiteral("undo"))->text(), QStringLiteral("&Undo"));
        EXPECT_FALSE(window.Document().IsModified());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(StudioLayoutTest, A2DRecordOpensInTheDialogsAsItIs) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    const CString original = Molecule().GetMolfileString();
    EXPECT_FALSE(OpenAndCancel("functionalGroups"));
    EXPECT_EQ(Molecule().GetMolfileString(), original);
    EXPECT_FALSE(window.CanUndo());
    EXPECT_FALSE(window.Document().IsModified());
}

TEST_F(StudioLayoutTest, TheFileKeepsItsCoordinatesUntilTheLaidOutRecordIsSaved) {
    QTemporaryDir dir;
    const QString input = WriteTemp(dir, "docked.sdf", ReadAll(Record3D()));
    const QByteArray original = ReadAll(input);
    ASSERT_TRUE(window.OpenPath(input));
    OpenAndCancel("functionalGroups");
    EXPECT_EQ(ReadAll(input), original);

    const QString saved = dir.filePath(QStringLiteral("laid-out.sdf"));
    ASSERT_TRUE(window.SaveRecordsTo(saved)) << errors.join('\n').toStdString();
    QString error;
    const std::optional<std::vector<MolfileRecord>> records = ReadMolfileRecords(saved, error);
    ASSERT_TRUE(records && records->size() == 1u) << error.toStdString();
    EXPECT_EQ(records->front().text, Molecule().GetMolfileString());
    CMolecule reread;
    reread.ParseLines(records->front().text);
    EXPECT_EQ(reread.GetNumAtoms(), Molecule().GetNumAtoms());
    EXPECT_FALSE(io::NeedsLayout(reread)) << "the saved molfile is the laid-out one";
}

}  // namespace
}  // namespace molstruct::studio
