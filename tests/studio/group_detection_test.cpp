// Functional groups the library detects, in the studio: the Detect action fills the method the
// view shows, and the host hook offers the detected name of the selected atoms first.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "dialog_driver.h"
#include "main_window.h"
#include "molstruct/groups/functional_group_finder.h"
#include "studio_test_support.h"
#include "support/molfile_builder.h"
#include "support/recording_sink.h"

namespace molstruct::studio {
namespace {

using namespace testing;

// Atoms of 4-pentanamidobenzamide (amide.mol), 0-based.
const std::vector<int> kAnilide = {0, 2, 7};                   // O=C-N of the chain
const std::vector<int> kAnilideWithCarbons = {0, 2, 5, 7, 9};  // and the carbons bonded to it
const std::vector<int> kCarboxamide = {1, 3, 15};              // O=C-NH2 on the ring
const std::vector<int> kRing = {9, 10, 11, 12, 13, 14};

// Cl-CH2-C(=O)-NH-CH=CH2: an alkyl chloride, and an amide merged with the vinyl group into a
// group whose type has no name.
QByteArray ChloroacetylEnamide() {
    using molstruct::testing::Molfile;
    const std::wstring text = Molfile({{0.0, 0.0, L"Cl"},
                                       {0.87, 0.5},
                                       {1.73, 0.0},
                                       {1.73, -1.0, L"O"},
                                       {2.6, 0.5, L"N"},
                                       {3.46, 0.0},
                                       {4.33, 0.5}},
                                      {{1, 2}, {2, 3}, {3, 4, 2}, {3, 5}, {5, 6}, {6, 7, 2}});
    return QString::fromStdWString(text).toUtf8();
}

Array<int> ToArray(const std::vector<int>& atoms) {
    Array<int> array;
    for (const int atom : atoms) {
        array.Add(atom);
    }
    return array;
}

QAction* DetectAction(MainWindow& window) {
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->text() == QStringLiteral("&Detect functional groups")) {
            return action;
        }
    }
    return nullptr;
}

class DetectGroupsTest : public ::testing::Test {
  protected:
    DetectGroupsTest() {
        window.SetErrorReporter([this](const QString& text) { errors.append(text); });
        window.SetUnsavedChangesAsker([] { return QMessageBox::Discard; });
        window.SetRecordPicker([](const std::vector<MolfileRecord>&) { return 0; });
        window.SetMethodPicker([this] {
            ++methodQuestions;
            return pickedMethod;
        });
    }

    ApplicationScope app;
    MainWindow window{TestCatalog()};
    QStringList errors;
    std::optional<long> pickedMethod;  // what the user answers when asked for a method
    int methodQuestions = 0;
};

TEST_F(DetectGroupsTest, WorksOnTheMethodShownAndAsksForOneWithoutIt) {
    QAction* detect = DetectAction(window);
    ASSERT_NE(detect, nullptr);
    EXPECT_EQ(detect->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
    EXPECT_FALSE(detect->isEnabled()) << "no structure";

    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    const struct {
        ViewMode mode;
        bool enabled;
    } cases[] = {{{}, false},
                 {{ViewMode::Kind::Groups, 20}, true},
                 {{ViewMode::Kind::Numbers}, false},
                 {{ViewMode::Kind::Groups, 30}, true},
                 {{}, false}};
    for (const auto& c : cases) {
        window.ShowMode(c.mode);
        EXPECT_TRUE(detect->isEnabled()) << "a method is asked for when none is shown";
        EXPECT_EQ(window.CurrentMethod().has_value(), c.enabled);
    }

    // The user's way: a row of the view list.
    auto* modes = window.findChild<QComboBox*>();
    ASSERT_NE(modes, nullptr);
    const int row = modes->findText(QStringLiteral("Groups: Features"));
    ASSERT_GE(row, 0);
    modes->setCurrentIndex(row);
    emit modes->activated(row);
    EXPECT_EQ(window.CurrentMethod(), std::optional<long>(20));
    detect->trigger();
    EXPECT_EQ(methodQuestions, 0) << "the method shown is worked on";
    EXPECT_FALSE(Groups(*window.Document().Molecule(), 20).empty());

    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));  // the view starts at the structure
    detect->trigger();
    EXPECT_EQ(methodQuestions, 1);
    for (const int method : {10, 20, 30}) {
        EXPECT_TRUE(Groups(*window.Document().Molecule(), method).empty()) << method;
    }
    EXPECT_FALSE(window.Document().IsModified()) << "no method picked: nothing happens";

    pickedMethod = 10;
    detect->trigger();
    EXPECT_EQ(methodQuestions, 2);
    EXPECT_EQ(window.CurrentMethod(), std::optional<long>(10)) << "the view shows the method";
    EXPECT_FALSE(Groups(*window.Document().Molecule(), 10).empty());
    EXPECT_TRUE(Groups(*window.Document().Molecule(), 20).empty());
}

TEST_F(DetectGroupsTest, AddsTheDetectedGroupsAfterTheGroupsOfTheShownMethod) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    StudioMolecule& molecule = *window.Document().Molecule();
    molecule.SetAtomsForFuncGroup(10, L"aromatic ring", ToArray(kRing));
    window.ShowMode({ViewMode::Kind::Groups, 10});
    ASSERT_FALSE(window.Document().IsModified());

    DetectAction(window)->trigger();

    // The colours are those the same groups get when they are made by hand.
    CMolecule byHand;
    byHand.ParseLines(CString(QString::fromUtf8(ReadAll(DataPath("amide.mol"))).toStdWString()));
    byHand.AddNewMethod(10, L"Classes");
    byHand.SetAtomsForFuncGroup(10, L"aromatic ring", ToArray(kRing));
    byHand.SetAtomsForFuncGroup(10, L"secondary amide", ToArray(kAnilide));
    byHand.SetAtomsForFuncGroup(10, L"primary amide", ToArray(kCarboxamide));
    const std::vector<GroupSnapshot> expected = Groups(byHand, 10);
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(Groups(molecule, 10), expected);
    EXPECT_TRUE(Groups(molecule, 20).empty()) << "other methods stay as they were";

    EXPECT_TRUE(window.Document().IsModified());
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral(" *")));
    EXPECT_EQ(window.StatusText(), QStringLiteral("2 functional groups added to Classes."));
    EXPECT_EQ(window.View().Mode(), (ViewMode{ViewMode::Kind::Groups, 10}));
    const QTreeWidgetItem* classes = window.Info().GroupTree().topLevelItem(0);
    ASSERT_NE(classes, nullptr);
    ASSERT_EQ(classes->childCount(), 3);
    EXPECT_EQ(classes->child(1)->text(0), QStringLiteral("secondary amide"));
    EXPECT_EQ(classes->child(2)->text(0), QStringLiteral("primary amide"));
}

TEST_F(DetectGroupsTest, GroupsWithoutANameAreFiledUnderTheirType) {
    QTemporaryDir dir;
    ASSERT_TRUE(window.OpenPath(WriteTemp(dir, "c.mol", ChloroacetylEnamide())));
    window.ShowMode({ViewMode::Kind::Groups, 30});
    DetectAction(window)->trigger();

    StudioMolecule& molecule = *window.Document().Molecule();
    const std::vector<FunctionalGroup> detected = DetectFunctionalGroups(molecule);
    ASSERT_EQ(detected.size(), 2u);
    ASSERT_TRUE(detected[1].name.IsEmpty()) << ToQString(detected[1].name).toStdString();
    const std::vector<GroupSnapshot> groups = Groups(molecule, 30);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].name, QStringLiteral("alkyl chloride"));
    EXPECT_EQ(groups[0].atoms, (std::vector<int>{0}));
    EXPECT_EQ(groups[1].name, ToQString(detected[1].type));
    EXPECT_FALSE(groups[1].name.isEmpty());
    EXPECT_EQ(groups[1].atoms, (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(window.StatusText(), QStringLiteral("2 functional groups added to Empty."));
}

std::unique_ptr<StudioMolecule> MoleculeOf(const QByteArray& molfile, MethodCatalog catalog) {
    auto molecule = std::make_unique<StudioMolecule>(std::move(catalog));
    molecule->ParseLines(CString(QString::fromUtf8(molfile).toStdWString()));
    return molecule;
}

QStringList CandidateNames(StudioMolecule& molecule, int method, const std::vector<int>& atoms,
                           bool showAll) {
    molecule.ClearAllAtomSelections();
    molecule.SetAtomSelection(ToArray(atoms), true);
    molecule.SetCurrentMethod(method);
    molecule.SetShowAllGroups(showAll);
    Array<CString> names;
    molecule.GetFunctionalGroups(names);
    QStringList list;
    for (int i = 0; i < names.GetSize(); ++i) {
        list.append(ToQString(names[i]));
    }
    return list;
}

// The detected name of the selection first, then the catalog's names that fit the selection.
TEST(StudioHookTest, OffersTheDetectedNameOfTheSelectionFirst) {
    const QStringList classes = {"amide", "aromatic ring", "alkyl"};
    const QStringList features = {"donor", "acceptor", "amide"};
    const struct {
        const char* what;
        int method;
        std::vector<int> atoms;
        bool showAll;
        QStringList expected;
    } cases[] = {
        {"the atoms of a group", 10, kAnilide, false, QStringList{"secondary amide"} + classes},
        {"a group with its environment", 10, kAnilideWithCarbons, false,
         QStringList{"secondary amide"} + classes},
        {"another group, another method",
         20,
         kCarboxamide,
         false,
         {"primary amide", "amide", "donor", "acceptor"}},
        {"a method without candidates", 30, kCarboxamide, false, {"primary amide"}},
        {"all methods' names",
         20,
         kAnilide,
         true,
         {"secondary amide", "amide", "donor", "acceptor", "aromatic ring", "alkyl"}},
        {"part of a group", 10, {0, 7}, false, classes},
        {"a group with part of its environment", 10, {0, 2, 5, 7}, false, classes},
        {"a ring of carbons", 10, kRing, false, {"aromatic ring", "amide", "alkyl"}},
        {"nothing, all methods' names", 10, {}, true, classes + QStringList{"donor", "acceptor"}},
    };
    const std::unique_ptr<StudioMolecule> molecule =
        MoleculeOf(ReadAll(DataPath("amide.mol")), TestCatalog());
    for (const auto& c : cases) {
        EXPECT_EQ(CandidateNames(*molecule, c.method, c.atoms, c.showAll), c.expected) << c.what;
    }
}

TEST(StudioHookTest, DetectedNameIsOfferedOnceAndATypeWhenItHasNoName) {
    const MethodCatalog catalog(
        {{1, QStringLiteral("M"), {"ketone", "alkyl chloride", "secondary amide"}}});
    const std::unique_ptr<StudioMolecule> amide =
        MoleculeOf(ReadAll(DataPath("amide.mol")), catalog);
    EXPECT_EQ(CandidateNames(*amide, 1, kAnilide, false),
              (QStringList{"secondary amide", "ketone", "alkyl chloride"}));

    const std::unique_ptr<StudioMolecule> chloride = MoleculeOf(ChloroacetylEnamide(), catalog);
    EXPECT_EQ(CandidateNames(*chloride, 1, {0}, false),
              (QStringList{"alkyl chloride", "ketone", "secondary amide"}));
    const QString type = ToQString(DetectFunctionalGroups(*chloride)[1].type);
    ASSERT_FALSE(type.isEmpty());
    EXPECT_EQ(CandidateNames(*chloride, 1, {2, 3, 4, 5, 6}, false),
              (QStringList{type, "ketone", "alkyl chloride", "secondary amide"}));
}

// The user's way: atoms dragged around in the functional-group dialog, then Get groups.
TEST_F(DetectGroupsTest, DialogListsTheDetectedNameFirstAndSetsIt) {
    molstruct::testing::RecordingSink messages;
    window.resize(1000, 600);
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    window.show();
    StudioMolecule& molecule = *window.Document().Molecule();
    QStringList offered;
    WhenModalShows([&](QWidget& dialog) {
        ClickRow(dialog, kMethodList, QStringLiteral("Features"));
        DragAround(dialog, molecule, {1, 3, 15});
        Click(dialog, kGetGroups);
        auto* list = qobject_cast<QTreeWidget*>(VisibleControl(dialog, kGroupList));
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            offered.append(list->topLevelItem(row)->text(0));
        }
        ClickRow(dialog, kGroupList, QStringLiteral("primary amide"));
        Click(dialog, kSetGroup);
        Click(dialog, kOk);
    });
    window.EditFunctionalGroups();
    EXPECT_EQ(offered, (QStringList{"primary amide", "amide", "donor", "acceptor"}))
        << "the detected name, then the names that fit, then the rest";
    const std::vector<GroupSnapshot> features = Groups(molecule, 20);
    ASSERT_EQ(features.size(), 1u);
    EXPECT_EQ(features[0].name, QStringLiteral("primary amide"));
    EXPECT_EQ(features[0].atoms, kCarboxamide);
    EXPECT_TRUE(messages.Texts().empty());
}

}  // namespace
}  // namespace molstruct::studio
