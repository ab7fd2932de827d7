// The studio window offscreen: opening files, what it shows, export and drag and drop.
#include <gtest/gtest.h>

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>

#include "main_window.h"
#include "molstruct/ui/help_settings.h"
#include "molstruct/ui/quenlo.h"
#include "studio_test_support.h"

namespace molstruct::studio {
namespace {

using testing::DataPath;
using testing::InkBounds;
using testing::TestCatalog;

class StudioWindowTest : public ::testing::Test {
  protected:
    StudioWindowTest() {
        window.SetErrorReporter([this](const QString& text) { errors.append(text); });
        window.SetRecordPicker([this](const std::vector<MolfileRecord>& records) {
            offered.clear();
            for (const MolfileRecord& record : records) {
                offered.append(record.title);
            }
            return pick;
        });
        window.SetUnsavedChangesAsker([] { return QMessageBox::Discard; });
    }

    testing::ApplicationScope app;
    MainWindow window{TestCatalog()};
    QStringList errors;
    QStringList offered;
    int pick = 1;
};

TEST_F(StudioWindowTest, OpensTheSdRecordTheUserPicksAndShowsItsChemistry) {
    ASSERT_TRUE(window.OpenPath(DataPath("three.sdf")));
    EXPECT_EQ(offered, (QStringList{"5742580", "2164301", "3237710"}));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(window.Document().Title(), QStringLiteral("2164301"));

    const InfoPanel& info = window.Info();
    EXPECT_EQ(info.FormulaText(), QStringLiteral("C12H16N2O2"));
    EXPECT_EQ(info.WeightText(), QStringLiteral("220.272"));
    EXPECT_EQ(info.RingsText(), QStringLiteral("1 smallest ring"));
    ASSERT_EQ(info.RingLines().size(), 1);
    EXPECT_TRUE(info.RingLines()[0].startsWith(QStringLiteral("6-ring: ")))
        << info.RingLines()[0].toStdString();
    EXPECT_EQ(info.RingLines()[0].count(QLatin1Char('-')), 6) << "one ring of six atoms";
    ASSERT_EQ(info.BondTable().rowCount(), 16);
    QStringList first;
    for (int column = 0; column < 5; ++column) {
        first.append(info.BondTable().item(0, column)->text());
    }
    EXPECT_EQ(first, (QStringList{"1", "O", "8", "C", "double"}));
    EXPECT_EQ(info.NumberTable().rowCount(), 16);
    EXPECT_EQ(info.GroupTree().topLevelItemCount(), 3) << "one entry per method";

    pick = -1;
    EXPECT_FALSE(window.OpenPath(DataPath("three.sdf")));
    EXPECT_EQ(window.Document().Title(), QStringLiteral("2164301")) << "cancel keeps the document";
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(StudioWindowTest, UnreadableFilesGiveAMessageAndChangeNothing) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    StudioMolecule* shown = window.Document().Molecule();
    const QString formula = window.Info().FormulaText();

    QTemporaryDir dir;
    const QString badProject = dir.filePath("bad.msproj");
    QFile file(badProject);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"format\": \"molstruct-studio project\", \"version\": 1, \"molfile\": \"x\"}");
    file.close();

    const QString empty = testing::WriteTemp(dir, "empty.sdf", "");
    const QString endless = dir.filePath("endless.msproj");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), endless));
    const QString binary =
        testing::WriteTemp(dir, "picture.mol", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const struct {
        QString path;
        const char* reason;
    } files[] = {{dir.filePath("missing.mol"), "No such file"},
                 {DataPath("broken.mol"), "is not a valid molfile"},
                 {badProject, "its structure is not a valid molfile"},
                 {DataPath("methods.json"), "not a molstruct-studio project"},
                 {dir.path(), "it is a folder, not a file"},
                 {empty, "holds no structure"},
                 {binary, "it holds binary data"},
                 {endless, "it is not a regular file"}};
    for (const auto& [path, reason] : files) {
        errors.clear();
        EXPECT_FALSE(window.OpenPath(path)) << path.toStdString();
        ASSERT_EQ(errors.size(), 1) << path.toStdString();
        EXPECT_TRUE(errors[0].contains(path)) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QString::fromUtf8(reason))) << errors[0].toStdString();
        EXPECT_EQ(window.Document().Molecule(), shown);
        EXPECT_EQ(window.Info().FormulaText(), formula);
    }
    errors.clear();
    EXPECT_FALSE(window.LoadMethodsFile(DataPath("broken.mol")));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(window.Document().Molecule(), shown);
}

TEST_F(StudioWindowTest, OpensADroppedFile) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(DataPath("amide.mol"))});
    window.show();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "a local file may be dropped";
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("\n").toStdString();
    ASSERT_NE(window.Document().Molecule(), nullptr);
    EXPECT_EQ(window.Document().Title(), QStringLiteral("2164301"));
}

TEST_F(StudioWindowTest, DrawingFollowsTheViewSize) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    StructureView view;
    view.SetMolecule(window.Document().Molecule());
    view.resize(300, 200);
    const QRect small = InkBounds(view.grab().toImage());
    view.resize(600, 400);
    const QRect large = InkBounds(view.grab().toImage());
    ASSERT_FALSE(small.isEmpty());
    EXPECT_NEAR(static_cast<double>(large.width()) / small.width(), 2.0, 0.15);
    EXPECT_NEAR(static_cast<double>(large.height()) / small.height(), 2.0, 0.15);
    EXPECT_GT(std::max(large.width() / 600.0, large.height() / 400.0), 0.8)
        << "the drawing fills the view in one direction";
}

TEST_F(StudioWindowTest, ExportsSvgPngAndPdf) {
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    window.View().resize(480, 360);
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray start;
    } cases[] = {{"s.svg", "<"}, {"s.png", "\x89PNG"}, {"s.pdf", "%PDF"}};
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(window.ExportTo(path)) << c.name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith(c.start)) << c.name;
    }
    QFile svg(dir.filePath("s.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray svgText = svg.readAll();
    EXPECT_TRUE(svgText.contains("<svg")) << "an SVG document";
    EXPECT_TRUE(svgText.contains(">O<") || svgText.contains(">NH")) << "with atom labels";

    const QImage png(dir.filePath("s.png"));
    EXPECT_EQ(png.size(), QSize(480, 360));
    EXPECT_FALSE(InkBounds(png).isEmpty());

    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(window.ExportTo(dir.filePath("s.bmp")));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral(".svg, .png or .pdf")));
}

TEST_F(StudioWindowTest, StatusBarNamesTheOpenFile) {
    EXPECT_TRUE(window.StatusText().startsWith(QStringLiteral("Open a molfile"))) << "nothing open";
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    EXPECT_EQ(window.StatusText(), DataPath("amide.mol"));
    ASSERT_TRUE(window.OpenPath(DataPath("three.sdf")));
    EXPECT_EQ(window.StatusText(), DataPath("three.sdf"));
    QTemporaryDir dir;
    const QString project = dir.filePath("p.msproj");
    ASSERT_TRUE(window.SaveProjectTo(project));
    EXPECT_EQ(window.StatusText(), project);
}

// Restores the process-wide ring search budget when it goes out of scope.
class RingBudgetScope {
  public:
    explicit RingBudgetScope(std::int64_t units) { CMolecule::SetRingSearchBudget(units); }
    ~RingBudgetScope() { CMolecule::SetRingSearchBudget(m_saved); }
    RingBudgetScope(const RingBudgetScope&) = delete;
    RingBudgetScope& operator=(const RingBudgetScope&) = delete;

  private:
    std::int64_t m_saved = CMolecule::GetRingSearchBudget();
};

TEST_F(StudioWindowTest, WalkCyclesSayWhenTheSearchStoppedAtItsBudget) {
    const QString cut = QStringLiteral("the search stopped at its work budget");
    window.Info().SetShowCycles(true);
    const auto cycleLines = [this] {
        return QStringList{window.Info().CyclesText()} + window.Info().CycleLines();
    };
    // Six atoms each bonded to every other: many rings, found in full under the default budget.
    ASSERT_TRUE(window.OpenPath(DataPath("k6.mol")));
    const QStringList full = cycleLines();
    EXPECT_EQ(full[0], QStringLiteral("%1 cycles").arg(full.size() - 1));
    const CMolecule::RingSearchStatus status = CMolecule::GetLastRingSearchStatus();
    ASSERT_TRUE(status.complete);
    ASSERT_GT(status.work, 1);

    const struct {
        std::int64_t budget;
        const char* why;
    } cases[] = {{status.work / 2, "half the work the full search takes"}, {0, "no work at all"}};
    for (const auto& c : cases) {
        const RingBudgetScope budget(c.budget);
        ASSERT_TRUE(window.OpenPath(DataPath("k6.mol")));
        const QStringList lines = cycleLines();
        EXPECT_EQ(lines[0], QStringLiteral("%1 found; %2, so the list is incomplete.")
                                .arg(lines.size() - 1)
                                .arg(cut))
            << c.why;
        EXPECT_LT(lines.size() - 1, full.size()) << c.why << ": fewer rings than in full";
        for (qsizetype i = 1; i < lines.size(); ++i) {
            EXPECT_TRUE(full.contains(lines[i])) << c.why << ": " << lines[i].toStdString();
        }
    }
}

QAction* QuitAction(MainWindow& window) {
    for (QAction* action : window.findChildren<QAction*>()) {
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Q)) {
            return action;
        }
    }
    return nullptr;
}

// Runs the application's event loop until the program would end (0), or for at most five
// seconds (1).
int RunUntilTheProgramEnds() {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(5000);
    return QApplication::exec();
}

// Every entry of every menu, the recent files' and the view modes' included.
void CollectEntries(const QMenu& menu, QList<QAction*>& entries) {
    for (QAction* action : menu.actions()) {
        if (action->menu() != nullptr) {
            CollectEntries(*action->menu(), entries);
        } else if (!action->isSeparator()) {
            entries.append(action);
        }
    }
}

TEST_F(StudioWindowTest, EveryMenuEntryHasAShortcutOfItsOwn) {
    StudioSettings& settings = window.Settings();
    settings.AddRecentFile(DataPath("k6.mol"));
    ASSERT_TRUE(window.OpenPath(DataPath("amide.mol")));
    QList<QAction*> entries;
    for (QAction* top : window.menuBar()->actions()) {
        ASSERT_NE(top->menu(), nullptr);
        CollectEntries(*top->menu(), entries);
    }
    ASSERT_GT(entries.size(), 25);
    QMap<QString, QString> owners;
    for (QAction* entry : entries) {
        const QString name = entry->text();
        EXPECT_FALSE(entry->shortcut().isEmpty()) << name.toStdString();
        for (const QKeySequence& key : entry->shortcuts()) {
            const QString text = key.toString();
            EXPECT_FALSE(owners.contains(text))
                << text.toStdString() << " of " << name.toStdString() << " and "
                << owners.value(text).toStdString();
            owners.insert(text, name);
        }
    }

    // The view modes by their keys: Ctrl+3 shows the groups of the first method.
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(window.View().Mode(), (ViewMode{ViewMode::Kind::Groups, 10}));
    EXPECT_TRUE(window.Action(QStringLiteral("showMode2"))->isChecked());
    EXPECT_FALSE(window.Action(QStringLiteral("showMode0"))->isChecked());
    QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(window.View().Mode(), (ViewMode{ViewMode::Kind::Numbers}));
}

TEST_F(StudioWindowTest, HelpMenuOpensTheManualAndTheAboutBox) {
    window.show();
    window.Action(QStringLiteral("manual"))->trigger();
    QTextBrowser* help = Quenlo::helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->toPlainText().trimmed().isEmpty());
    help->close();

    window.Action(QStringLiteral("guide"))->trigger();
    StudioGuide* guide = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        guide = guide != nullptr ? guide : qobject_cast<StudioGuide*>(top);
    }
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_TRUE(guide->toPlainText().contains(QStringLiteral("Page Up")));
    const QVariant picture = guide->document()->resource(
        QTextDocument::ImageResource, QUrl(QStringLiteral("images/studio_main.png")));
    ASSERT_FALSE(qvariant_cast<QImage>(picture).isNull()) << "the guide's pictures are built in";
    EXPECT_LE(qvariant_cast<QImage>(picture).width(), 640) << "and fit its window";

    QString about;
    QTimer::singleShot(0, [&about] {
        QWidget* box = nullptr;
        for (int tries = 0; tries < 100 && box == nullptr; ++tries) {
            box = QApplication::activeModalWidget();
            QTest::qWait(box == nullptr ? 20 : 0);
        }
        ASSERT_NE(box, nullptr);
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            about += label->text();
        }
        box->close();
    });
    window.Action(QStringLiteral("about"))->trigger();
    EXPECT_TRUE(about.contains(QStringLiteral("molstruct studio"))) << about.toStdString();
    EXPECT_TRUE(about.contains(QStringLiteral("Page Up"))) << about.toStdString();
}

TEST_F(StudioWindowTest, QuitEndsTheProgramWhileTheHelpWindowIsOpen) {
    ASSERT_NE(QuitAction(window), nullptr);
    const QByteArray manual = ToQString(UserManualHelpPath()).toUtf8();
    const struct {
        const char* how;
        std::function<void()> quit;
    } cases[] = {
        {"File > Quit in the main window", [this] { QuitAction(window)->trigger(); }},
        {"Ctrl+Q in the help window",
         [] {
             QTextBrowser* help = Quenlo::helpWindow();
             help->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(help));
             QTest::keyClick(help, Qt::Key_Q, Qt::ControlModifier);
         }},
    };
    for (const auto& c : cases) {
        window.show();
        Quenlo::displayHelp(manual.constData(), 20019);
        ASSERT_NE(Quenlo::helpWindow(), nullptr);
        QTimer::singleShot(0, &window, c.quit);
        EXPECT_EQ(RunUntilTheProgramEnds(), 0) << c.how << ": the program did not end";
        EXPECT_FALSE(window.isVisible()) << c.how;
        QTest::qWait(0);  // the help window deletes itself once closed
        EXPECT_EQ(Quenlo::helpWindow(), nullptr) << c.how;
    }
}

}  // namespace
}  // namespace molstruct::studio
