// Pictures of the studio for the documentation, for a person to review: the main window on a
// record of an SD file with accepted groups, the groups panel, and the functional-group dialog
// enlarged with a selection on its canvas.
#include <QDir>
#include <QImage>

#include "dialog_driver.h"
#include "molstruct/chemistry/aromaticity.h"
#include "window_fixture.h"

namespace molstruct::studio {
namespace {

using namespace testing;

constexpr long kClasses = 1;

class StudioScreenshotsTest : public ::testing::Test {
  protected:
    StudioScreenshotsTest() {
        window.SetErrorReporter([this](const QString& text) { errors.append(text); });
        window.SetRecordPicker([](const std::vector<MolfileRecord>&) { return 25; });
        window.SetUnsavedChangesAsker([] { return QMessageBox::Discard; });
        window.resize(1280, 800);
    }

    static MethodCatalog StudioCatalog() {
        QString error;
        return *MethodCatalog::Load(QStringLiteral(STUDIO_DEFAULT_METHODS), error);
    }

    // Saves the picture and checks that it shows a drawing: enough dark and coloured pixels.
    static void Save(const QImage& image, const char* name) {
        const QString path = QDir(QStringLiteral(STUDIO_SCREENSHOT_DIR)).filePath(name);
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        int dark = 0;
        int coloured = 0;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                const QColor pixel = image.pixelColor(x, y);
                dark += pixel.value() < 80 ? 1 : 0;
                coloured += pixel.hsvSaturation() > 120 && pixel.value() > 80 ? 1 : 0;
            }
        }
        EXPECT_GT(dark, 200) << name;
        EXPECT_GT(coloured, 50) << name;
    }

    StudioMolecule& Molecule() { return *window.Document().Molecule(); }

    ApplicationScope app;
    molstruct::testing::RecordingSink messages;
    MainWindow window{StudioCatalog()};
    QStringList errors;
};

TEST_F(StudioScreenshotsTest, MainWindowGroupsPanelAndAnEnlargedDialog) {
    ASSERT_TRUE(window.OpenPath(
        QDir(QStringLiteral(STUDIO_TEST_DATA_DIR)).filePath("../../data/pubchem.200.sdf")));
    window.ShowMode({ViewMode::Kind::Groups, kClasses});
    // Some of the detected groups accepted, the others still offered.
    QListWidget& detected = window.Info().Groups().DetectedList();
    ASSERT_GT(detected.count(), 4);
    for (int row = 0; row < detected.count() - 3; ++row) {
        detected.item(row)->setSelected(true);
    }
    window.Info().Groups().AcceptButton().click();
    // A name that does not fit its atoms, for the panel to mark.
    const AromaticityFlags aromatic = PerceiveAromaticity(Molecule());
    Array<int> ring;
    for (int atom = 0; atom < Molecule().GetNumAtoms() && ring.GetSize() < 6; ++atom) {
        if (aromatic.atoms[static_cast<size_t>(atom)]) {
            ring.Add(atom);
        }
    }
    ASSERT_EQ(ring.GetSize(), 6);
    Molecule().SetAtomsForFuncGroup(kClasses, L"ketone", ring);
    window.ShowMode({ViewMode::Kind::Groups, kClasses});
    window.show();
    window.Info().ShowGroupsPage();
    QTest::qWait(100);
    Save(window.grab().toImage(), "studio_main.png");
    Save(window.Info().Groups().grab().toImage(), "studio_groups_panel.png");

    CMolecule& molecule = Molecule();
    WhenModalShows([&](QWidget& dialog) {
        QTest::qWait(kTimerTicks);
        dialog.resize(1100, 760);
        QTest::qWait(kTimerTicks);
        ClickRow(dialog, kMethodList, QStringLiteral("Functional classes"));
        DragAround(dialog, molecule, {2, 6, 21});  // the secondary amide
        Click(dialog, kGetGroups);
        ClickRow(dialog, kGroupList, QStringLiteral("secondary amide"));
        Save(dialog.grab().toImage(), "studio_dialog_resized.png");
        Click(dialog, 2);
    });
    window.EditFunctionalGroups();
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
}

}  // namespace
}  // namespace molstruct::studio
