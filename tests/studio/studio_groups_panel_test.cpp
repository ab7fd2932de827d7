// The groups panel: every group with its colour, name, atoms and whether the name fits them;
// a click shows the group in the view; detected groups are accepted one by one or all at once.
#include <QAction>
#include <QTest>

#include "group_detection.h"
#include "groups_panel.h"
#include "window_fixture.h"

namespace molstruct::studio {
namespace {

using namespace testing;

constexpr long kClasses = 1;   // checks whether names fit
constexpr long kFeatures = 2;  // does not

class StudioGroupsPanelTest : public ::testing::Test {
  protected:
    StudioGroupsPanelTest() {
        // Errors are collected in a list instead of being shown, so a test can run on and check
        // them at its end.
        window.SetErrorReporter([this](const QString& text) { errors.append(text); });
        // Answers the question about unsaved changes at once; a real dialog would wait for a user.
        window.SetUnsavedChangesAsker([] { return QMessageBox::Discard; });
        window.resize(1100, 680);
    }

    // Loads the default methods file, which has to be readable. The method ids used in these
    // tests, 1, 2 and 3, are ids from that file.
    static MethodCatalog StudioCatalog() {
        QString error;
        return *MethodCatalog::Load(QStringLiteral(STUDIO_DEFAULT_METHODS), error);
    }

    StudioMolecule& Molecule() { return *window.Document().Molecule(); }
    GroupsPanel& Panel() { return window.Info().Groups(); }

    // Goes from the id to the method's name and looks for that text among the top-level rows.
    // Gives nullptr when there is none.
    QTreeWidgetItem* MethodRow(long method) {
        const QString name = MethodName(Molecule(), static_cast<int>(method));
        for (int row = 0; row < Panel().Tree().topLevelItemCount(); ++row) {
            if (Panel().Tree().topLevelItem(row)->text(GroupsPanel::kNameColumn) == name) {
                return Panel().Tree().topLevelItem(row);
            }
        }
        return nullptr;
    }

    // Members are built in this order and destroyed in reverse, so the application exists before
    // the window and outlives it, as Qt requires for widgets.
    ApplicationScope app;
    molstruct::testing::RecordingSink messages;
    MainWindow window{StudioCatalog()};
    QStringList errors;
};

// The centre pixel is taken so that an outline or smoothed edge does not count. Masking drops the
// alpha byte and leaves red, green and blue.
QRgb SwatchCentre(const QTreeWidgetItem& item) {
    const QImage swatch = item.icon(GroupsPanel::kNameColumn).pixmap(QSize(12, 12)).toImage();
    return swatch.pixel(swatch.width() / 2, swatch.height() / 2) & 0xFFFFFF;
}

TEST_F(StudioGroupsPanelTest, RowsShowSwatchNameAtomsAndWhetherTheNameFits) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    // The groups are put straight into the molecule, with no command of the window involved, and
    // their order here fixes the row positions expected below.
    Molecule().SetAtomsForFuncGroup(kClasses, L"aromatic ring", AtomArray(kAmideRing));
    Molecule().SetAtomsForFuncGroup(kClasses, L"ketone", AtomArray({9, 10, 11, 12, 13, 14, 4}));
    Molecule().SetAtomsForFuncGroup(kClasses, L"amide", AtomArray(kAmideCarboxamide));
    Molecule().SetAtomsForFuncGroup(kClasses, L"ester", AtomArray({4, 5, 6}));
    Molecule().SetAtomsForFuncGroup(kClasses, L"Carbonyl", AtomArray(kAmideAnilide));
    Molecule().SetAtomsForFuncGroup(kClasses, L"hydroxyl", AtomArray(kAmideAnilide));
    Molecule().SetAtomsForFuncGroup(kClasses, L"my favourite", AtomArray({4}));
    Molecule().SetAtomsForFuncGroup(kFeatures, L"aromatic", AtomArray({4, 5, 6}));
    window.ShowMode({});

    // Atoms appear as user numbers, one more than the index, in stored order: ketone's {9, 10, 11,
    // 12, 13, 14, 4} reads "10, 11, 12, 13, 14, 15, 5", with the 5 still last. An empty fit text
    // means that no verdict is given, which is not the same as "does not fit".
    const struct {
        long method;
        int position;
        const char* name;
        const char* atoms;
        const char* fit;
    } rows[] = {
        {kClasses, 0, "aromatic ring", "10, 11, 12, 13, 14, 15", "fits"},
        {kClasses, 1, "ketone", "10, 11, 12, 13, 14, 15, 5", "does not fit"},
        {kClasses, 2, "amide", "2, 4, 16", "fits"},
        {kClasses, 3, "ester", "5, 6, 7", "does not fit"},
        {kClasses, 4, "Carbonyl", "1, 3, 8", "fits"},  // a class of detected groups
        {kClasses, 5, "hydroxyl", "1, 3, 8", "does not fit"},
        {kClasses, 6, "my favourite", "5", ""},     // a name the library does not know
        {kFeatures, 0, "aromatic", "5, 6, 7", ""},  // a method whose names are not checked
    };
    // Taken from the molecule, one list per method in group order, so the swatches are checked
    // against the model and not against fixed colours.
    const std::vector<COLORREF> colors[] = {testing::GroupColors(Molecule(), kClasses),
                                            testing::GroupColors(Molecule(), kFeatures)};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QTreeWidgetItem* method = MethodRow(r.method);
        ASSERT_NE(method, nullptr);
        QTreeWidgetItem* item = method->child(r.position);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(GroupsPanel::kNameColumn), QString::fromUtf8(r.name));
        EXPECT_EQ(item->text(GroupsPanel::kAtomsColumn), QString::fromUtf8(r.atoms));
        EXPECT_EQ(item->text(GroupsPanel::kFitColumn), QString::fromUtf8(r.fit));
        const COLORREF color = colors[r.method == kClasses ? 0 : 1].at(r.position);
        // A COLORREF keeps red in its lowest byte and a QRgb keeps blue there, so the channels are
        // passed one by one. Comparing the raw values would swap red and blue.
        EXPECT_EQ(SwatchCentre(*item),
                  qRgb(GetRValue(color), GetGValue(color), GetBValue(color)) & 0xFFFFFF);
    }
    // A method's own row uses the atoms column for the number of its groups, with separate wording
    // for none.
    EXPECT_EQ(MethodRow(kClasses)->text(GroupsPanel::kAtomsColumn), QStringLiteral("7 groups"));
    EXPECT_EQ(MethodRow(3)->text(GroupsPanel::kAtomsColumn), QStringLiteral("no groups"));
}

TEST_F(StudioGroupsPanelTest, ClickingAGroupSelectsItsAtomsInTheViewOfItsMethod) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    Molecule().SetAtomsForFuncGroup(kClasses, L"aromatic ring", AtomArray(kAmideRing));
    Molecule().SetAtomsForFuncGroup(kFeatures, L"donor", AtomArray(kAmideCarboxamide));
    // Atom 0 is in neither group, so the checks below fail if a click adds to the selection
    // instead of replacing it.
    Molecule().SetAtomSelection(AtomArray({0}), true);
    window.ShowMode({});
    window.show();
    window.Info().ShowGroupsPage();
    // Gives the window time to appear and lay out its rows; the click position is computed from
    // them.
    QTest::qWait(50);
    // The two groups belong to different methods, so the second click has to change the view's
    // method as well as the selection.
    for (const auto& [method, atoms, status] :
         {std::tuple{kFeatures, kAmideCarboxamide, "donor in Pharmacophore features"},
          std::tuple{kClasses, kAmideRing, "aromatic ring in Functional classes"}}) {
        QTreeWidget& tree = Panel().Tree();
        QTreeWidgetItem* row = MethodRow(method)->child(0);
        // Item rectangles are in viewport coordinates, so the click is sent to the viewport and
        // not to the tree itself.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier,
                          tree.visualItemRect(row).center());
        EXPECT_EQ(SelectedAtoms(Molecule()), atoms) << status;
        EXPECT_EQ(window.View().Mode(), (ViewMode{ViewMode::Kind::Groups, method})) << status;
        EXPECT_EQ(window.StatusText(), QString::fromUtf8(status));
    }
    EXPECT_FALSE(window.CanUndo()) << "showing a group is no edit";
    EXPECT_FALSE(window.Document().IsModified());
}

TEST_F(StudioGroupsPanelTest, DetectedGroupsAreAcceptedOneByOneOrAllAtOnce) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    EXPECT_FALSE(Panel().AcceptAllButton().isEnabled()) << "no method shown";
    window.ShowMode({ViewMode::Kind::Groups, kClasses});
    // Detection is run here directly, which gives the names, atoms and order that the panel's list
    // is compared with.
    const std::vector<FunctionalGroup> detected = DetectFunctionalGroups(Molecule());
    ASSERT_EQ(detected.size(), 2u);  // the two amides
    ASSERT_EQ(Panel().DetectedList().count(), static_cast<int>(detected.size()));
    EXPECT_FALSE(Panel().AcceptButton().isEnabled()) << "nothing chosen yet";

    // The second entry is accepted first, so the order of acceptance differs from the order of
    // detection and the later checks can tell them apart.
    Panel().DetectedList().item(1)->setSelected(true);
    ASSERT_TRUE(Panel().AcceptButton().isEnabled());
    Panel().AcceptButton().click();
    std::vector<GroupSnapshot> groups = Groups(Molecule(), kClasses);
    ASSERT_EQ(groups.size(), 1u);
    // The stored name is the label of the detected group, and its atoms are taken over unchanged.
    EXPECT_EQ(groups[0].name, DetectedGroupLabel(detected[1]));
    EXPECT_EQ(groups[0].atoms, detected[1].atoms);
    EXPECT_EQ(Panel().DetectedList().count(), static_cast<int>(detected.size()) - 1)
        << "an accepted group is offered no more";
    EXPECT_EQ(window.StatusText(), QStringLiteral("1 detected group added to Functional classes."));

    Panel().AcceptAllButton().click();
    // Read again, because the earlier vector is a snapshot and does not follow the molecule.
    groups = Groups(Molecule(), kClasses);
    ASSERT_EQ(groups.size(), detected.size());
    // One of the two was already accepted, so accepting all adds just detected[0], which lands
    // behind it at position 1.
    EXPECT_EQ(groups[1].atoms, detected[0].atoms) << "the rest in the order detected";
    EXPECT_EQ(Panel().DetectedList().count(), 0);
    EXPECT_FALSE(Panel().AcceptAllButton().isEnabled());
    EXPECT_TRUE(Groups(Molecule(), kFeatures).empty()) << "other methods stay as they were";

    // Undo takes back the last step, accepting all. The group accepted singly stays, and the list
    // offers 2 - 1 = 1 entry again.
    ASSERT_TRUE(window.Undo());
    EXPECT_EQ(Groups(Molecule(), kClasses).size(), 1u) << "each acceptance is one undo step";
    EXPECT_EQ(Panel().DetectedList().count(), static_cast<int>(detected.size()) - 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

}  // namespace
}  // namespace molstruct::studio
