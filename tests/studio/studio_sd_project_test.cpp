// An SD file as a project: every record keeps its groups while the user moves between records,
// the list marks them, Save writes the whole file with the groups, and unsaved changes are never
// lost without the user's answer.
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "dialog_driver.h"
#include "molstruct/groups/candidate_names.h"
#include "record_file.h"
#include "window_fixture.h"

namespace molstruct::studio {
namespace {

using namespace testing;

QString SharedRecords() {
    return QDir(QStringLiteral(STUDIO_SHARED_TEST_DATA_DIR))
        .filePath(QStringLiteral("shared_records.sdf"));
}

// The shared records in a folder of their own, so that a save beside them stays there.
QString CopyOfSharedRecords(const QTemporaryDir& dir) {
    return WriteTemp(dir, "shared.sdf", ReadAll(SharedRecords()));
}

// Names the one atom of the shown record "alkyl" in the method "Classes", through the dialog.
void NameTheAtomAlkyl(MainWindow& window) {
    StudioMolecule& molecule = *window.Document().Molecule();
    WhenModalShows([&](QWidget& dialog) {
        ClickRow(dialog, kMethodList, QStringLiteral("Classes"));
        DragAround(dialog, molecule, {0});
        Click(dialog, kGetGroups);
        ClickRow(dialog, kGroupList, QStringLiteral("alkyl"));
        Click(dialog, kSetGroup);
        Click(dialog, kOk);
    });
    window.Action(QStringLiteral("functionalGroups"))->trigger();
}

// Answers the next message box with its button of that kind, once it is up.
void AnswerMessageBox(QMessageBox::StandardButton answer) {
    QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        box->button(answer)->click();
    });
}

class SdProjectTest : public StudioFixture {
  protected:
    SdProjectTest() {
        pick = 0;
        window.SetSavePathChooser([this](const QString& suggested) {
            suggestions.append(suggested);
            return savePath;
        });
        window.SetOverwriteConfirmer([this](const QString&) {
            ++overwriteQuestions;
            return allowOverwrite;
        });
        window.show();
    }

    QTemporaryDir dir;
    QString savePath;
    QStringList suggestions;
    int overwriteQuestions = 0;
    bool allowOverwrite = false;
};

TEST_F(SdProjectTest, GroupsStayOnEveryRecordAcrossSwitchesAndTravelInTheSavedFile) {
    const QString input = CopyOfSharedRecords(dir);
    const QByteArray original = ReadAll(input);
    ASSERT_TRUE(window.OpenPath(input)) << errors.join('\n').toStdString();
    NameTheAtomAlkyl(window);
    ASSERT_EQ(Groups(Molecule(), 10).size(), 1u);
    ASSERT_TRUE(window.NextRecord());
    EXPECT_TRUE(Groups(Molecule(), 10).empty()) << "the next record has its own groups";
    NameTheAtomAlkyl(window);
    ASSERT_TRUE(window.ShowRecord(3));
    ASSERT_TRUE(window.PreviousRecord());
    ASSERT_TRUE(window.ShowRecord(0));
    const std::vector<GroupSnapshot> first = Groups(Molecule(), 10);
    ASSERT_EQ(first.size(), 1u) << "nothing lost on switching";
    EXPECT_EQ(first[0].name, QStringLiteral("alkyl"));
    EXPECT_EQ(first[0].atoms, std::vector<int>{0});

    const QListWidget& list = window.Records().List();
    ASSERT_EQ(list.count(), 4);
    EXPECT_TRUE(list.item(0)->text().endsWith(QStringLiteral("(1 group) *")))
        << list.item(0)->text().toStdString();
    EXPECT_TRUE(list.item(1)->text().endsWith(QStringLiteral("(1 group) *")));
    EXPECT_FALSE(list.item(2)->text().contains(QLatin1Char('*')));

    savePath = dir.filePath(QStringLiteral("annotated.sdf"));
    window.Action(QStringLiteral("save"))->trigger();
    ASSERT_EQ(suggestions.size(), 1) << "the first Save asks where";
    EXPECT_NE(suggestions[0], input);
    EXPECT_EQ(ReadAll(input), original) << "the file read is kept";
    EXPECT_FALSE(window.Document().IsModified());
    EXPECT_FALSE(list.item(0)->text().contains(QLatin1Char('*'))) << "saved: no longer changed";

    // Every data item of the file read is kept, in its place, beside the group items.
    QString error;
    const std::optional<std::vector<MolfileRecord>> read = ReadMolfileRecords(input, error);
    const std::optional<std::vector<MolfileRecord>> saved = ReadMolfileRecords(savePath, error);
    ASSERT_TRUE(read && saved) << error.toStdString();
    ASSERT_EQ(saved->size(), read->size());
    for (size_t i = 0; i < read->size(); ++i) {
        EXPECT_EQ((*saved)[i].title, (*read)[i].title);
        ASSERT_FALSE((*saved)[i].items.empty());
        EXPECT_EQ((*saved)[i].items[0].name, (*read)[i].items[0].name);
        EXPECT_EQ((*saved)[i].items[0].value, (*read)[i].items[0].value);
    }

    MainWindow reopened(TestCatalog());
    reopened.SetErrorReporter([this](const QString& text) { errors.append(text); });
    reopened.SetRecordPicker([](const std::vector<MolfileRecord>&) { return 0; });
    ASSERT_TRUE(reopened.OpenPath(savePath));
    EXPECT_EQ(Groups(*reopened.Document().Molecule(), 10), first);
    EXPECT_EQ(UserNumbersOf(*reopened.Document().Molecule()), std::vector<int>{1});
    ASSERT_TRUE(reopened.NextRecord());
    EXPECT_EQ(Groups(*reopened.Document().Molecule(), 10).size(), 1u);
    ASSERT_TRUE(reopened.NextRecord());
    EXPECT_TRUE(Groups(*reopened.Document().Molecule(), 10).empty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(SdProjectTest, TheFileReadIsOverwrittenOnlyWhenTheUserAgrees) {
    const QString input = CopyOfSharedRecords(dir);
    const QByteArray original = ReadAll(input);
    ASSERT_TRUE(window.OpenPath(input));
    NameTheAtomAlkyl(window);

    savePath = input;
    window.Action(QStringLiteral("save"))->trigger();
    EXPECT_EQ(overwriteQuestions, 1);
    EXPECT_EQ(ReadAll(input), original);
    EXPECT_TRUE(window.Document().IsModified());

    allowOverwrite = true;
    window.Action(QStringLiteral("saveAs"))->trigger();
    EXPECT_EQ(overwriteQuestions, 2);
    EXPECT_NE(ReadAll(input), original);
    EXPECT_FALSE(window.Document().IsModified());

    // Saved there once, Save writes there again without asking.
    ASSERT_TRUE(window.NextRecord());
    NameTheAtomAlkyl(window);
    const QByteArray once = ReadAll(input);
    window.Action(QStringLiteral("save"))->trigger();
    EXPECT_EQ(overwriteQuestions, 2);
    EXPECT_EQ(suggestions.size(), 2);
    EXPECT_NE(ReadAll(input), once);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(SdProjectTest, UnsavedChangesAskSaveDiscardOrCancel) {
    window.SetUnsavedChangesAsker([this] { return window.AskAboutUnsavedChanges(); });
    ASSERT_TRUE(window.OpenPath(CopyOfSharedRecords(dir)));
    NameTheAtomAlkyl(window);
    ASSERT_TRUE(window.NextRecord()) << "switching records asks nothing";

    AnswerMessageBox(QMessageBox::Cancel);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    AnswerMessageBox(QMessageBox::Cancel);
    EXPECT_FALSE(window.OpenPath(DataPath("amide.mol")));
    EXPECT_EQ(window.Records().List().count(), 4) << "the file stays open";

    savePath = dir.filePath(QStringLiteral("kept.sdf"));
    AnswerMessageBox(QMessageBox::Save);
    EXPECT_TRUE(window.OpenPath(DataPath("amide.mol")));
    EXPECT_TRUE(QFileInfo::exists(savePath)) << "Save saved before the other file opened";

    NameTheAtomAlkyl(window);
    AnswerMessageBox(QMessageBox::Discard);
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(SdProjectTest, DetectInEveryRecordIsOneStepOfUndo) {
    ASSERT_TRUE(window.OpenPath(DataPath("three.sdf")));
    window.ShowMode({ViewMode::Kind::Groups, 10});
    window.Action(QStringLiteral("detectAll"))->trigger();
    const QListWidget& list = window.Records().List();
    for (int row = 0; row < list.count(); ++row) {
        EXPECT_TRUE(list.item(row)->text().endsWith(QStringLiteral("groups) *")))
            << list.item(row)->text().toStdString();
    }
    ASSERT_TRUE(window.NextRecord());
    const size_t detected = Groups(Molecule(), 10).size();
    EXPECT_GT(detected, 0u);
    window.Action(QStringLiteral("detectAll"))->trigger();
    EXPECT_EQ(Groups(Molecule(), 10).size(), detected) << "a method with groups is kept";

    ASSERT_TRUE(window.Undo());  // the record switch
    ASSERT_TRUE(window.Undo());  // the whole detection
    for (int row = 0; row < list.count(); ++row) {
        EXPECT_FALSE(list.item(row)->text().contains(QLatin1Char('*'))) << row;
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(SdProjectTest, AProjectFillsTheRecordList) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    const QString project = dir.filePath(QStringLiteral("amide.msproj"));
    ASSERT_TRUE(window.SaveProjectTo(project));
    ASSERT_TRUE(window.OpenPath(DataPath("three.sdf")));
    ASSERT_TRUE(window.OpenPath(project));
    ASSERT_EQ(window.Records().List().count(), 1);
    EXPECT_TRUE(window.Records().List().item(0)->text().startsWith(QStringLiteral("1. ")));
}

// Aromatic carbons are offered the names of aromatic groups first, whatever the catalog's order.
TEST(CandidateOrderTest, NamesThatFitTheSelectionComeFirst) {
    ApplicationScope app;
    QString error;
    const std::optional<MethodCatalog> catalog =
        MethodCatalog::Load(QStringLiteral(STUDIO_DEFAULT_METHODS), error);
    ASSERT_TRUE(catalog) << error.toStdString();
    StudioMolecule molecule(*catalog);
    molecule.ParseLines(ToCString(QString::fromUtf8(ReadAll(DataPath("amide.mol")))));
    molecule.SetCurrentMethod(1);
    molecule.SetAtomSelection(AtomArray(kAmideRing), true);
    Array<CString> names;
    ASSERT_TRUE(GetCandidateGroupNames(molecule, names));
    QStringList offered;
    for (int i = 0; i < names.GetSize(); ++i) {
        offered.append(ToQString(names[i]));
    }
    ASSERT_TRUE(offered.contains(QStringLiteral("hydroxyl")));
    EXPECT_LT(offered.indexOf(QStringLiteral("aromatic ring")),
              offered.indexOf(QStringLiteral("hydroxyl")))
        << offered.join(", ").toStdString();
}

}  // namespace
}  // namespace molstruct::studio
