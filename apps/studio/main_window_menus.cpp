// The studio window's menus, their commands that ask the user for a file, and the state of
// their entries.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>

#include "main_window.h"
#include "molstruct/ui/help_settings.h"
#include "molstruct/ui/quenlo.h"

namespace molstruct::studio {
namespace {

// Qt splits the list at ";;" and offers the first entry by default. That entry gathers the
// suffixes of the ones below it, so a suffix added to one of them belongs there too; its plain
// "*.gz" also covers compressed files without a double suffix.
const QString kOpenFilter = QObject::tr(
    "Structures and projects (*.mol *.mdl *.sdf *.sd *.smi *.smiles *.mol.gz *.sdf.gz *.smi.gz "
    "*.gz *.msproj *.json);;"
    "Molfiles (*.mol *.mdl *.mol.gz);;SD files (*.sdf *.sd *.sdf.gz);;"
    "SMILES files (*.smi *.smiles *.smi.gz *.smiles.gz);;gzip files (*.gz);;"
    "molstruct-studio projects (*.msproj *.json);;All files (*)");
// One pattern per entry, because FilterSuffix completes a name typed without a suffix from the
// chosen entry and takes the first pattern it finds there.
const QString kExportFilter =
    QObject::tr("SVG drawing (*.svg);;PNG image (*.png);;PDF document (*.pdf)");

constexpr double kZoomStep = 1.25;

// The suffix of the filter chosen in a file dialog ("SVG drawing (*.svg)" gives "svg").
QString FilterSuffix(const QString& filter) {
    const qsizetype star = filter.indexOf(QStringLiteral("*."));
    // Skips the two characters "*." and keeps what comes before the next space or closing bracket:
    // "svg)" gives "svg", and "sdf *.sd)" would give "sdf". A filter without "*." gives an empty
    // string.
    return star < 0
               ? QString()
               : filter.mid(star + 2).section(QRegularExpression(QStringLiteral("[ )]")), 0, 0);
}

// Completes a file name from the filter chosen in the dialog: "drawing" with the PNG filter
// becomes "drawing.png". A suffix the user typed wins over the filter, so "drawing.pdf" stays as
// it is whichever filter is chosen.
QString WithSuffix(QString path, const QString& selectedFilter) {
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QLatin1Char('.') + FilterSuffix(selectedFilter);
    }
    return path;
}

}  // namespace

// Makes a menu entry that runs a command. The object name is the key by which Action finds the
// entry later, so it has to be unique in the window. The menu owns the action; it is returned so
// that the caller can add a status tip or another shortcut context.
QAction* MainWindow::addCommand(QMenu* menu, const QString& name, const QString& text,
                                const QList<QKeySequence>& keys, std::function<void()> command,
                                bool needsDocument) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    action->setShortcuts(keys);
    // The lambda drops the checked flag that triggered sends, as commands take no argument. With
    // the window as context, the connection ends when the window is destroyed.
    connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    // Entries listed here are switched on and off together by updateActions. The others stay
    // enabled unless updateActions sets them by name, as it does for undo, redo and the record
    // steps.
    if (needsDocument) {
        m_documentActions.push_back(action);
    }
    return action;
}

// Searches the whole tree of children, so entries inside submenus are found too. The loop returns
// at the first match; null means that no action has the name.
QAction* MainWindow::Action(const QString& name) const {
    for (QAction* action : findChildren<QAction*>(name)) {
        return action;
    }
    return nullptr;
}

// Has to run before updateActions, which looks up entries by name and uses them without a null
// check. The recent files are filled in last because their submenu is made by buildFileMenu. The
// settings must exist by now, since the checkable entries read their state from them.
void MainWindow::buildMenus() {
    buildFileMenu();
    buildEditMenu();
    buildViewMenu();
    buildHelpMenu();
    refreshRecentMenu();
}

void MainWindow::buildFileMenu() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    addCommand(
        file, QStringLiteral("open"), tr("&Open..."), {QKeySequence::Open},
        [this] { openWithDialog(); }, false);
    // Left empty here; refreshRecentMenu fills it and refills it whenever the list changes through
    // this menu.
    m_recentMenu = file->addMenu(tr("Open &recent"));
    addCommand(
        file, QStringLiteral("save"), tr("&Save"), {QKeySequence::Save}, [this] { save(); }, true);
    addCommand(
        file, QStringLiteral("saveAs"), tr("Save &As..."),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, [this] { saveAs(); }, true);
    file->addSeparator();
    addCommand(
        file, QStringLiteral("export"), tr("&Export..."), {QKeySequence(Qt::CTRL | Qt::Key_E)},
        [this] { exportWithDialog(); }, true);
    addCommand(
        file, QStringLiteral("exportAll"), tr("Export all &records as a sheet..."),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)}, [this] { exportAllWithDialog(); }, true);
    file->addSeparator();
    addCommand(
        file, QStringLiteral("methods"), tr("&Methods..."), {QKeySequence(Qt::CTRL | Qt::Key_M)},
        [this] { chooseMethodsFile(); }, false);
    // Added without addCommand, because a checkable entry needs the new state that toggled
    // carries.
    QAction* reopen = file->addAction(tr("Reopen the &last file on start"));
    reopen->setObjectName(QStringLiteral("reopenLast"));
    reopen->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    reopen->setCheckable(true);
    // Set before the signal is connected, so that showing the stored choice does not write it back
    // to the settings.
    reopen->setChecked(m_settings->ReopenLastFile());
    connect(reopen, &QAction::toggled, this,
            [this](bool checked) { m_settings->SetReopenLastFile(checked); });
    file->addSeparator();
    // Ctrl+Q on every platform (not all of them have a standard quit key), and from the help
    // window too.
    addCommand(
        file, QStringLiteral("quit"), tr("&Quit"), {QKeySequence(Qt::CTRL | Qt::Key_Q)},
        [this] { close(); }, false)
        ->setShortcutContext(Qt::ApplicationShortcut);
}

void MainWindow::buildEditMenu() {
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    // Undo and redo pass false for needsDocument: updateActions enables them from the edit
    // history, not from the presence of a molecule.
    addCommand(
        edit, QStringLiteral("undo"), tr("&Undo"), {QKeySequence::Undo}, [this] { Undo(); }, false);
    // Both usual redo keys on every platform: the platform's own list lacks Ctrl+Y on Linux
    // desktops.
    addCommand(
        edit, QStringLiteral("redo"), tr("&Redo"),
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        [this] { Redo(); }, false);
    edit->addSeparator();
    addCommand(
        edit, QStringLiteral("copyPicture"), tr("&Copy picture"), {QKeySequence::Copy},
        [this] { CopyPicture(); }, true);
    addCommand(
        edit, QStringLiteral("copyMolfile"), tr("Copy &molfile"),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}, [this] { CopyMolfile(); }, true);
    addCommand(
        edit, QStringLiteral("copyCompressed"), tr("Copy compressed &string"),
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C)}, [this] { CopyCompressedString(); }, true);
    addCommand(
        edit, QStringLiteral("copySmiles"), tr("Copy as S&MILES"),
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S)}, [this] { CopySmiles(); }, true);
    addCommand(
        edit, QStringLiteral("copyInchi"), tr("Copy as &InChI"),
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I)}, [this] { CopyInchi(); }, true);
    // Available without a document, since pasting can bring in the first structure.
    addCommand(
        edit, QStringLiteral("paste"), tr("&Paste structure"), {QKeySequence::Paste},
        [this] { Paste(); }, false);
    edit->addSeparator();
    addCommand(
        edit, QStringLiteral("selectByPattern"), tr("Select by &pattern..."),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)}, [this] { SelectByPattern(); }, true)
        ->setStatusTip(tr("Selects the atoms that match a SMARTS pattern"));
    addCommand(
        edit, QStringLiteral("functionalGroups"), tr("&Functional groups..."),
        {QKeySequence(Qt::CTRL | Qt::Key_G)}, [this] { EditFunctionalGroups(); }, true);
    addCommand(
        edit, QStringLiteral("groupsAndNumbering"), tr("&Groups and numbering..."),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G)}, [this] { EditGroupsAndNumbering(); },
        true);
    edit->addSeparator();
    addCommand(
        edit, QStringLiteral("detect"), tr("&Detect functional groups"),
        {QKeySequence(Qt::CTRL | Qt::Key_D)}, [this] { DetectGroupsInCurrentMethod(); }, true)
        ->setStatusTip(
            tr("Adds the functional groups found in the structure to the method the view shows"));
    addCommand(
        edit, QStringLiteral("detectAll"), tr("Detect functional groups in &all records"),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)}, [this] { DetectGroupsInEveryRecord(); },
        true)
        ->setStatusTip(tr("Adds the functional groups found in each record to the method the "
                          "view shows, in every record whose method has no groups yet"));
}

void MainWindow::buildViewMenu() {
    QMenu* view = menuBar()->addMenu(tr("&View"));
    // Ctrl+= joins the platform's own keys because on many keyboards the plus sign is Shift and
    // the equals key; this way zooming in works without Shift.
    addCommand(
        view, QStringLiteral("zoomIn"), tr("Zoom &in"),
        QKeySequence::keyBindings(QKeySequence::ZoomIn) << QKeySequence(Qt::CTRL | Qt::Key_Equal),
        [this] { m_view.ZoomBy(kZoomStep); }, true);
    addCommand(
        view, QStringLiteral("zoomOut"), tr("Zoom &out"), {QKeySequence::ZoomOut},
        [this] { m_view.ZoomBy(1 / kZoomStep); }, true);
    addCommand(
        view, QStringLiteral("fit"), tr("&Fit to window"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
        [this] { m_view.FitToView(); }, true);
    view->addSeparator();
    // Stays empty until refreshModeMenu copies the entries of the view list into it.
    m_modeMenu = view->addMenu(tr("&Show"));
    QAction* classic = view->addAction(tr("&Classic drawing"));
    classic->setObjectName(QStringLiteral("classicDrawing"));
    classic->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    classic->setStatusTip(tr("Draws the structure as the functional-group dialogs draw it"));
    classic->setCheckable(true);
    classic->setChecked(m_settings->ClassicDrawing());
    // The view gets its style directly here, because the handler below is not yet connected when
    // the entry is checked and so would not pass on the stored choice.
    m_view.SetStyle(m_settings->ClassicDrawing() ? DrawingStyle::Classic : DrawingStyle::Modern);
    connect(classic, &QAction::toggled, this, [this](bool checked) {
        m_settings->SetClassicDrawing(checked);
        m_view.SetStyle(checked ? DrawingStyle::Classic : DrawingStyle::Modern);
    });
    view->addSeparator();
    // The record steps pass false for needsDocument because a molecule alone is not enough:
    // updateActions enables them by the position among the records.
    addCommand(
        view, QStringLiteral("previousRecord"), tr("&Previous record"),
        {QKeySequence(Qt::Key_PageUp)}, [this] { PreviousRecord(); }, false);
    addCommand(
        view, QStringLiteral("nextRecord"), tr("&Next record"), {QKeySequence(Qt::Key_PageDown)},
        [this] { NextRecord(); }, false);
    // The dock widget's own action, which it keeps in step with its visibility: closing the dock
    // by its button also unticks the entry. The menu shows the action but does not own it.
    QAction* list = m_recordDock.toggleViewAction();
    list->setObjectName(QStringLiteral("recordList"));
    list->setText(tr("&Record list"));
    list->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    view->addAction(list);
}

void MainWindow::buildHelpMenu() {
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    addCommand(
        help, QStringLiteral("manual"), tr("&Manual"), {QKeySequence::HelpContents},
        [this] { showManual(); }, false);
    addCommand(
        help, QStringLiteral("guide"), tr("Studio &guide"), {QKeySequence(Qt::SHIFT | Qt::Key_F1)},
        [this] { showGuide(); }, false);
    addCommand(
        help, QStringLiteral("about"), tr("&About molstruct studio"),
        {QKeySequence(Qt::CTRL | Qt::Key_F1)}, [this] { showAbout(); }, false);
}

// One entry per entry of the view list: Ctrl+1 the structure, Ctrl+2 the user numbers, Ctrl+3
// and on the groups of each method.
void MainWindow::refreshModeMenu() {
    // The submenu is null until buildViewMenu has run; a refresh before that has nothing to fill.
    if (m_modeMenu == nullptr) {
        return;
    }
    // Clearing also deletes the old entries, which the menu owns, so their object names and
    // shortcuts are free for the new ones.
    m_modeMenu->clear();
    for (int row = 0; row < m_modes.count(); ++row) {
        QAction* entry = m_modeMenu->addAction(m_modes.itemText(row));
        entry->setObjectName(QStringLiteral("showMode%1").arg(row));
        entry->setCheckable(true);
        // The tick is a copy of the list's current row at this moment, so a change of row shows
        // here after the next refresh.
        entry->setChecked(row == m_modes.currentIndex());
        // Rows 0 to 8 get Ctrl+1 to Ctrl+9. Row 9 would step past the key code of the digit 9, so
        // later rows go without a shortcut.
        if (row < 9) {
            entry->setShortcut(QKeySequence(Qt::CTRL | (Qt::Key_1 + row)));
        }
        // The mode is captured by value, so the entry does not depend on its row number in the
        // list afterwards.
        const ViewMode mode = m_modes.itemData(row).value<ViewMode>();
        connect(entry, &QAction::triggered, this, [this, mode] { ShowMode(mode); });
    }
}

// Rebuilds the submenu from the settings, in their order. Call it after each change to the recent
// files, as the entries hold copies of the paths.
void MainWindow::refreshRecentMenu() {
    if (m_recentMenu == nullptr) {
        return;
    }
    m_recentMenu->clear();
    const QStringList files = m_settings->RecentFiles();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        // The digit is the entry's access key: the first nine files get 1 to 9 and the tenth gets
        // 0, from (9 + 1) % 10. The file name is put in last, so a percent sign in it is not taken
        // for a placeholder.
        QAction* entry = m_recentMenu->addAction(
            QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(QFileInfo(path).fileName()));
        entry->setToolTip(path);
        // The label has just the file name, so the full path tells apart files of the same name in
        // different folders.
        entry->setStatusTip(path);
        if (i < 9) {
            entry->setShortcut(
                QKeySequence(Qt::CTRL | Qt::ALT | (Qt::Key_1 + static_cast<int>(i))));
        }
        connect(entry, &QAction::triggered, this, [this, path] {
            // A file that is gone leaves the list first. OpenPath still runs after that, so that
            // the user gets its message about the file that cannot be read.
            if (!QFileInfo::exists(path)) {
                m_settings->RemoveRecentFile(path);
                refreshRecentMenu();
            }
            OpenPath(path);
        });
    }
    m_recentMenu->addSeparator();
    QAction* clear = m_recentMenu->addAction(tr("&Clear the list"));
    clear->setObjectName(QStringLiteral("clearRecent"));
    clear->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backspace));
    clear->setEnabled(!files.isEmpty());
    connect(clear, &QAction::triggered, this, [this] {
        for (const QString& path : m_settings->RecentFiles()) {
            m_settings->RemoveRecentFile(path);
        }
        refreshRecentMenu();
    });
}

// Brings the entries in line with the document, the history and the record position. It has to run
// after any of these changes, and not before buildMenus.
void MainWindow::updateActions() {
    const bool haveDocument = m_document.Molecule() != nullptr;
    for (QAction* action : m_documentActions) {
        action->setEnabled(haveDocument);
    }
    QAction* undo = Action(QStringLiteral("undo"));
    undo->setEnabled(m_history.CanUndo());
    const DocumentState* current = m_history.Current();
    // The current state carries the description of the change that led to it, which is the one
    // Undo takes back: a change "numbering" gives "Undo numbering". With nothing to undo, or no
    // description, the plain text returns.
    undo->setText(m_history.CanUndo() && current != nullptr && !current->change.isEmpty()
                      ? tr("&Undo %1").arg(current->change)
                      : tr("&Undo"));
    Action(QStringLiteral("redo"))->setEnabled(m_history.CanRedo());
    const std::shared_ptr<const RecordSource>& records = m_document.Records();
    const int index = m_document.RecordIndex();
    // Of three records, index 0 allows only next, 1 allows both and 2 allows only previous. The
    // test for records comes first, so that the pointer is not followed when there are none.
    Action(QStringLiteral("previousRecord"))->setEnabled(records && index > 0);
    Action(QStringLiteral("nextRecord"))
        ->setEnabled(records && index + 1 < static_cast<int>(records->records.size()));
}

void MainWindow::openWithDialog() {
    const QString path = QFileDialog::getOpenFileName(this, tr("Open"), QString(), kOpenFilter);
    // A cancelled dialog gives an empty path, and then nothing happens. The chosen filter is not
    // passed on: OpenPath gets the path alone.
    if (!path.isEmpty()) {
        OpenPath(path);
    }
}

// A project saves to its file. The records of an SD file save to the file they were saved to
// before; until then Save asks where, as Save As does, so that the file read is kept.
bool MainWindow::save() {
    // The project is tested first, so a document with a project path saves there even when it also
    // has records. The result is false when the save fails or the user cancels the choice of a
    // file.
    if (!m_document.ProjectPath().isEmpty()) {
        return SaveProjectTo(m_document.ProjectPath());
    }
    if (m_document.Records() && !m_document.RecordsSavePath().isEmpty()) {
        return SaveRecordsTo(m_document.RecordsSavePath());
    }
    return saveAs();
}

// An SD file of the records, named after the file read ("in-groups.sdf" for "in.sdf.gz"); a
// project for a structure without one.
QString MainWindow::suggestedSavePath() const {
    const std::shared_ptr<const RecordSource>& records = m_document.Records();
    if (!records || !m_document.ProjectPath().isEmpty()) {
        return m_document.Title() + QStringLiteral(".msproj");
    }
    // Records without a path did not come from a file, so there is no name or folder to build on.
    if (records->path.isEmpty()) {
        return tr("Pasted structures") + QStringLiteral(".sdf");
    }
    const QFileInfo input(records->path);
    QString base = input.fileName();
    // The loop goes on after a match, and ".gz" has to come first so that the inner suffix is then
    // at the end: "in.sdf.gz" becomes "in.sdf", then "in". Case is ignored, so "IN.SDF" becomes
    // "IN".
    for (const char* suffix : {".gz", ".sdf", ".sd", ".mol", ".mdl", ".smiles", ".smi"}) {
        if (base.endsWith(QString::fromLatin1(suffix), Qt::CaseInsensitive)) {
            base.chop(static_cast<qsizetype>(qstrlen(suffix)));
        }
    }
    // The suggestion lies in the folder of the file read, under a different name.
    return input.dir().filePath(base + QStringLiteral("-groups.sdf"));
}

bool MainWindow::saveAs() {
    QString path = m_chooseSavePath(suggestedSavePath());
    if (path.isEmpty()) {
        return false;
    }
    // The same choice as in suggestedSavePath, so a name typed without a suffix gets the kind of
    // file that was suggested: "out" becomes "out.sdf" for records and "out.msproj" otherwise.
    const bool records = m_document.Records() && m_document.ProjectPath().isEmpty();
    if (QFileInfo(path).suffix().isEmpty()) {
        path += records ? QStringLiteral(".sdf") : QStringLiteral(".msproj");
    }
    // With records, the suffix decides: a project name saves a project, any other name an SD file.
    // Without records a project is written whatever the suffix.
    if (IsProjectPath(path) || !m_document.Records()) {
        return SaveProjectTo(path);
    }
    return SaveRecordsTo(path);
}

void MainWindow::exportWithDialog() {
    QString selectedFilter;
    const QString path = QFileDialog::getSaveFileName(this, tr("Export drawing"),
                                                      m_document.Title() + QStringLiteral(".svg"),
                                                      kExportFilter, &selectedFilter);
    if (!path.isEmpty()) {
        // ExportTo receives nothing but the path, so the format picked in the dialog reaches it
        // only through the suffix added here.
        ExportTo(WithSuffix(path, selectedFilter));
    }
}

void MainWindow::exportAllWithDialog() {
    QString selectedFilter;
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export all records as a sheet"),
        m_document.Title() + QStringLiteral("-sheet.pdf"), kExportFilter, &selectedFilter);
    if (!path.isEmpty()) {
        ExportAllRecordsTo(WithSuffix(path, selectedFilter));
    }
}

void MainWindow::chooseMethodsFile() {
    const QString path = QFileDialog::getOpenFileName(this, tr("Methods file"), QString(),
                                                      tr("Methods files (*.json);;All files (*)"));
    if (!path.isEmpty()) {
        LoadMethodsFile(path);
    }
}

void MainWindow::showManual() {
    // Kept in a local variable because displayHelp takes a plain pointer into these bytes, which
    // must stay alive during the call.
    const QByteArray manual = ToQString(UserManualHelpPath()).toUtf8();
    Quenlo::displayHelp(manual.constData(), 0);
}

void MainWindow::showGuide() {
    // Made at the first request and then reused, so asking again brings the same guide to the
    // front.
    if (!m_guide) {
        m_guide = std::make_unique<StudioGuide>();
    }
    m_guide->ShowInFront();
}

// The tags make the message box show the text as rich text, and %1 takes the application's
// version. The keys named in the text are written out by hand, so they have to be changed along
// with the shortcuts in buildViewMenu.
void MainWindow::showAbout() {
    QMessageBox::about(
        this, tr("About molstruct studio"),
        tr("<h3>molstruct studio %1</h3>"
           "<p>A desktop host of the molstruct library: view molfiles and SD files, define "
           "functional groups per method, renumber atoms, and export drawings.</p>"
           "<p>Zoom with the wheel or Ctrl++ and Ctrl+-, pan with the middle button or the "
           "space bar, move through an SD file with Page Up and Page Down.</p>")
            .arg(QApplication::applicationVersion()));
}

}  // namespace molstruct::studio
