#include "main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>

#include "clipboard_transfer.h"
#include "dialog_launcher.h"
#include "group_detection.h"
#include "molstruct/groups/detected_groups.h"
#include "molstruct/io/molecule_layout.h"
#include "molstruct/search/smarts_parser.h"
#include "molstruct/search/substructure_matcher.h"
#include "molstruct/ui/quenlo.h"
#include "pattern_selection.h"
#include "record_chooser.h"
#include "record_file.h"
#include "sheet_export.h"
#include "structure_export.h"
#include "structure_lines.h"

namespace molstruct::studio {
namespace {

const QString kAppName = QStringLiteral("molstruct studio");

QString FirstLocalFile(const QMimeData* data) {
    if (data == nullptr) {
        return {};
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

// The size a picture of the view is made at: the view's, but never smaller than 400 x 300.
QSize PictureSize(const QWidget& view) {
    return view.size().expandedTo(QSize(400, 300));
}

}  // namespace

bool IsProjectPath(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QStringLiteral("msproj") || suffix == QStringLiteral("json");
}

MainWindow::MainWindow(MethodCatalog catalog, std::unique_ptr<StudioSettings> settings,
                       QWidget* parent)
    : QMainWindow(parent),
      m_settings(settings ? std::move(settings) : std::make_unique<StudioSettings>()),
      m_document(std::move(catalog)),
      m_recordDock(tr("Records")) {
    m_reportError = [this](const QString& text) { QMessageBox::warning(this, kAppName, text); };
    m_pickRecord = [this](const std::vector<MolfileRecord>& records) {
        return RecordChooser::Choose(records, this);
    };
    m_askUnsaved = [this] { return AskAboutUnsavedChanges(); };
    m_chooseSavePath = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(
            this, tr("Save"), suggested,
            tr("SD files (*.sdf *.sd);;molstruct-studio projects (*.msproj *.json)"));
    };
    m_confirmOverwrite = [this](const QString& path) {
        return QMessageBox::question(
                   this, kAppName,
                   tr("%1 is the file the records were read from. Overwrite it?").arg(path),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
    };
    m_pickMethod = [this]() -> std::optional<long> {
        StudioMolecule* molecule = m_document.Molecule();
        if (molecule == nullptr || molecule->GetNumMethods() == 0) {
            return std::nullopt;
        }
        QStringList names;
        for (int position = 0; position < molecule->GetNumMethods(); ++position) {
            names.append(ToQString(molecule->GetMethodNameAt(position)));
        }
        bool chosen = false;
        const QString name = QInputDialog::getItem(
            this, kAppName, tr("Detect the functional groups into the method:"), names, 0, false,
            &chosen);
        const qsizetype position = chosen ? names.indexOf(name) : -1;
        return position < 0
                   ? std::nullopt
                   : std::optional<long>(molecule->GetMethodIdAt(static_cast<int>(position)));
    };
    m_askPattern = [this]() -> std::optional<QString> {
        bool given = false;
        const QString pattern = QInputDialog::getText(
            this, kAppName, tr("Select the atoms that match the SMARTS pattern:"),
            QLineEdit::Normal, m_lastPattern, &given);
        return given && !pattern.trimmed().isEmpty() ? std::optional(pattern.trimmed())
                                                     : std::nullopt;
    };
    m_splitter.setObjectName(QStringLiteral("splitter"));
    m_splitter.addWidget(&m_view);
    m_splitter.addWidget(&m_info);
    m_splitter.setStretchFactor(0, 3);
    m_splitter.setStretchFactor(1, 2);
    m_splitter.setSizes({600, 420});  // the groups panel needs room for its three columns
    m_splitter.setChildrenCollapsible(false);
    setCentralWidget(&m_splitter);
    statusBar()->addWidget(&m_status, 1);
    buildMenus();
    buildModeBar();
    buildRecordDock();
    connect(&m_info.Groups(), &GroupsPanel::groupActivated, this, &MainWindow::HighlightGroup);
    connect(&m_info.Groups(), &GroupsPanel::acceptRequested, this,
            &MainWindow::AcceptDetectedGroups);
    setAcceptDrops(true);
    documentChanged();
    resize(1100, 680);
}

void MainWindow::buildModeBar() {
    QToolBar* bar = addToolBar(tr("View"));
    bar->setObjectName(QStringLiteral("viewBar"));
    bar->setMovable(false);
    bar->addWidget(&m_modes);
    m_modes.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_modes.setToolTip(tr("What the view shows"));
    connect(&m_modes, &QComboBox::activated, this, [this](int row) {
        if (row >= 0) {
            ShowMode(m_modes.itemData(row).value<ViewMode>());
        }
    });
}

void MainWindow::buildRecordDock() {
    m_recordDock.setObjectName(QStringLiteral("recordDock"));
    m_recordDock.setWidget(&m_recordList);
    m_recordDock.setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    addDockWidget(Qt::LeftDockWidgetArea, &m_recordDock);
    m_recordDock.hide();
    connect(&m_recordList, &RecordList::recordChosen, this, [this](int index) {
        if (index != m_document.RecordIndex()) {
            ShowRecord(index);
        }
    });
}

// ---- opening and saving ----

bool MainWindow::OpenPath(const QString& path) {
    if (!mayDiscardChanges()) {
        return false;
    }
    if (!IsProjectPath(path)) {
        return openMolfile(path);
    }
    QString error;
    if (!m_document.OpenProject(path, error)) {
        m_reportError(error);
        return false;
    }
    m_history.Record(m_document.Capture());
    rememberFile(path);
    documentChanged();
    return true;
}

bool MainWindow::openMolfile(const QString& path) {
    QString error;
    std::optional<std::vector<MolfileRecord>> records = ReadMolfileRecords(path, error);
    if (!records) {
        m_reportError(error);
        return false;
    }
    if (!error.isEmpty()) {
        m_reportError(error);  // part of the file was lost; the records before it are offered
    }
    const int chosen = records->size() == 1 ? 0 : m_pickRecord(*records);
    if (chosen < 0 || chosen >= static_cast<int>(records->size())) {
        return false;
    }
    auto source = std::make_shared<RecordSource>(RecordSource{path, std::move(*records)});
    if (!openRecordOf(std::move(source), chosen)) {
        return false;
    }
    rememberFile(path);
    return true;
}

bool MainWindow::openRecordOf(std::shared_ptr<const RecordSource> source, int index) {
    QString error;
    const QString path = source->path;
    if (!m_document.OpenRecordOf(std::move(source), index, error)) {
        m_reportError(QStringLiteral("Cannot open %1: %2").arg(path, error));
        return false;
    }
    m_history.Record(m_document.Capture());
    documentChanged();
    return true;
}

bool MainWindow::ShowRecord(int index) {
    const std::shared_ptr<const RecordSource> source = m_document.Records();
    if (!source || index < 0 || index >= static_cast<int>(source->records.size())) {
        return false;
    }
    QString error;
    if (!m_document.SwitchToRecord(index, error)) {
        m_reportError(QStringLiteral("Cannot open %1: %2").arg(source->path, error));
        return false;
    }
    m_history.Record(m_document.Capture());
    recordShown();
    return true;
}

// Another record of the same file: the view keeps what it shows, fitted to the new structure.
void MainWindow::recordShown() {
    m_view.SetMolecule(m_document.Molecule());
    m_view.FitToView();
    refreshKeepingMode(false);
    const QStringList& problems = m_document.RecordProblems();
    if (!problems.isEmpty()) {
        m_status.setText(tr("Groups of this record not taken: %1").arg(problems.join("; ")));
    }
}

bool MainWindow::PreviousRecord() {
    return ShowRecord(m_document.RecordIndex() - 1);
}

bool MainWindow::NextRecord() {
    return ShowRecord(m_document.RecordIndex() + 1);
}

bool MainWindow::SaveProjectTo(const QString& path) {
    QString error;
    if (!m_document.SaveProject(path, error)) {
        m_reportError(error);
        return false;
    }
    m_history.MarkCurrentSaved(path);
    rememberFile(path);
    updateTitle();
    return true;
}

bool MainWindow::SaveRecordsTo(const QString& path) {
    const std::shared_ptr<const RecordSource>& source = m_document.Records();
    const QFileInfo target(path);
    const bool isInput = source && m_document.RecordsSavePath() != path && target.exists() &&
                         target.canonicalFilePath() == QFileInfo(source->path).canonicalFilePath();
    if (isInput && !m_confirmOverwrite(path)) {
        return false;
    }
    QString error;
    if (!m_document.SaveRecords(path, error)) {
        m_reportError(error);
        return false;
    }
    m_history.ReplaceCurrent(m_document.Capture());
    rememberFile(path);
    refreshKeepingMode(false);
    m_status.setText(tr("%1 saved to %2.")
                         .arg(CountOf(static_cast<qsizetype>(m_document.Records()->records.size()),
                                      tr("record"), tr("records")),
                              path));
    return true;
}

bool MainWindow::ExportTo(const QString& path) {
    StudioMolecule* molecule = m_document.Molecule();
    QString error;
    if (molecule == nullptr) {
        m_reportError(tr("There is no structure to export."));
        return false;
    }
    if (!ExportStructure(*molecule, m_view.Mode(), path, PictureSize(m_view), error,
                         m_view.Style())) {
        m_reportError(error);
        return false;
    }
    m_view.update();  // the export fitted the molecule to another rectangle
    return true;
}

bool MainWindow::ExportAllRecordsTo(const QString& path) {
    StudioMolecule* molecule = m_document.Molecule();
    if (molecule == nullptr) {
        m_reportError(tr("There is no structure to export."));
        return false;
    }
    const std::shared_ptr<const RecordSource> source = m_document.Records();
    const std::vector<MolfileRecord> records =
        source ? source->records
               : std::vector<MolfileRecord>{{m_document.Title(), molecule->GetMolfileString(), {}}};
    QString error;
    if (!ExportSheet(records, path, error, m_view.Style())) {
        m_reportError(error);
        return false;
    }
    m_status.setText(
        tr("%1 exported to %2.")
            .arg(CountOf(static_cast<qsizetype>(records.size()), tr("structure"), tr("structures")),
                 path));
    return true;
}

bool MainWindow::LoadMethodsFile(const QString& path) {
    QString error;
    if (!m_document.LoadMethods(path, error)) {
        m_reportError(error);
        return false;
    }
    DocumentState state = m_document.Capture();
    state.modified = true;
    m_history.Record(std::move(state));
    documentChanged();
    return true;
}

void MainWindow::rememberFile(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_settings->AddRecentFile(absolute);
    m_settings->SetLastFile(absolute);
    refreshRecentMenu();
}

bool MainWindow::ReopenLastFile() {
    const QString last = m_settings->LastFile();
    if (!m_settings->ReopenLastFile() || last.isEmpty() || !QFileInfo::exists(last)) {
        return false;
    }
    return OpenPath(last);
}

// ---- editing ----

void MainWindow::EditFunctionalGroups() {
    runDialog(false);
}

void MainWindow::EditGroupsAndNumbering() {
    runDialog(true);
}

// The dialogs change the molecule in place and keep their changes when closed by Cancel too;
// the studio takes the state from before and brings it back. A structure in 3D, or without
// coordinates, is laid out in 2D first, so that the dialogs can draw it with readable labels.
void MainWindow::runDialog(bool numbering) {
    if (m_document.Molecule() == nullptr) {
        return;
    }
    const bool laidOut = layOutInTwoDimensions();
    StudioMolecule* molecule = m_document.Molecule();
    const DocumentState before = m_document.Capture();
    const int result =
        numbering ? RunGroupsAndNumberingSheet(*molecule) : RunFunctionalGroupDialog(*molecule);
    if (result == IDOK) {
        commitChange(numbering);
    } else {
        if (!SameContent(before, m_document.Capture())) {
            restoreDocument(before);
        }
        refreshKeepingMode(numbering);
    }
    if (laidOut) {
        m_status.setText(
            tr("The structure was laid out in 2D for the dialog (Undo brings its own coordinates "
               "back; the file keeps them unless it is saved)."));
    }
}

// Replaces the molecule by one with 2D coordinates from the layout, atoms in the same order, so
// that groups, numbers and selection stay on their atoms; one step of Undo. False when the
// molecule needs no layout or cannot be laid out.
bool MainWindow::layOutInTwoDimensions() {
    StudioMolecule* molecule = m_document.Molecule();
    if (molecule == nullptr || !io::NeedsLayout(*molecule)) {
        return false;
    }
    const std::unique_ptr<CMolecule> laidOut = io::LaidOutMolecule(*molecule);
    if (!laidOut) {
        return false;
    }
    DocumentState state = m_document.Capture();
    state.project.molfile = laidOut->GetCompressedMolfileString();
    state.recordChanged = true;
    state.modified = true;
    state.change = tr("Lay out in 2D");
    if (!restoreDocument(state)) {
        return false;
    }
    m_history.Record(std::move(state));
    m_view.FitToView();
    return true;
}

std::optional<long> MainWindow::methodToWorkOn() {
    if (const std::optional<long> current = CurrentMethod()) {
        return current;
    }
    const std::optional<long> picked = m_pickMethod();
    if (picked) {
        ShowMode({ViewMode::Kind::Groups, *picked});
    }
    return CurrentMethod();
}

void MainWindow::DetectGroupsInCurrentMethod() {
    StudioMolecule* molecule = m_document.Molecule();
    const std::optional<long> method = molecule ? methodToWorkOn() : std::nullopt;
    if (!method) {
        return;
    }
    const int id = static_cast<int>(*method);
    const int added = DetectGroupsIntoMethod(*molecule, id);
    commitChange(false);
    const QString name = MethodName(*molecule, id);
    m_status.setText(added == 1 ? tr("1 functional group added to %1.").arg(name)
                                : tr("%1 functional groups added to %2.").arg(added).arg(name));
}

void MainWindow::DetectGroupsInEveryRecord() {
    const std::optional<long> method = m_document.Molecule() ? methodToWorkOn() : std::nullopt;
    if (!method) {
        return;
    }
    const int id = static_cast<int>(*method);
    QString error;
    const int changed = m_document.ChangeEveryRecord(
        [id](StudioMolecule& molecule) {
            Array<CString> groups;
            molecule.GetFuncGroupsForMethod(id, groups);
            return groups.GetSize() == 0 && !MethodName(molecule, id).isEmpty() &&
                   DetectGroupsIntoMethod(molecule, id) > 0;
        },
        error);
    if (changed > 0) {
        commitChange(false);
    }
    m_status.setText(
        tr("Detected groups added to %1.").arg(CountOf(changed, tr("record"), tr("records"))) +
        (error.isEmpty() ? QString() : QStringLiteral(" ") + error));
}

void MainWindow::AcceptDetectedGroups(const QList<int>& offered) {
    StudioMolecule* molecule = m_document.Molecule();
    const std::optional<long> method = CurrentMethod();
    if (molecule == nullptr || !method) {
        return;
    }
    const std::vector<FunctionalGroup>& candidates = m_info.Groups().Offered();
    std::vector<FunctionalGroup> accepted;
    for (const int position : offered) {
        if (position >= 0 && position < static_cast<int>(candidates.size())) {
            accepted.push_back(candidates[static_cast<size_t>(position)]);
        }
    }
    if (accepted.empty()) {
        return;
    }
    const int id = static_cast<int>(*method);
    const QString name = MethodName(*molecule, id);
    AddFunctionalGroupsToMethod(*molecule, id, ToCString(name), accepted);
    commitChange(false);
    m_status.setText(tr("%1 added to %2.")
                         .arg(CountOf(static_cast<qsizetype>(accepted.size()), tr("detected group"),
                                      tr("detected groups")),
                              name));
}

void MainWindow::commitChange(bool numberingPage) {
    DocumentState state = m_document.Capture();
    state.modified = true;
    if (m_history.Record(std::move(state))) {
        m_document.MarkModified();
    }
    refreshKeepingMode(numberingPage);
}

bool MainWindow::restoreDocument(const DocumentState& state) {
    QString error;
    if (!m_document.Restore(state, error)) {
        m_reportError(tr("Cannot restore the structure: %1.").arg(error));
        return false;
    }
    m_view.SetMolecule(m_document.Molecule());
    return true;
}

bool MainWindow::Undo() {
    const DocumentState* state = m_history.Undo();
    if (state == nullptr || !restoreDocument(*state)) {
        return false;
    }
    refreshKeepingMode(false);
    return true;
}

bool MainWindow::Redo() {
    const DocumentState* state = m_history.Redo();
    if (state == nullptr || !restoreDocument(*state)) {
        return false;
    }
    refreshKeepingMode(false);
    return true;
}

void MainWindow::HighlightGroup(long method, int position) {
    StudioMolecule* molecule = m_document.Molecule();
    if (molecule == nullptr) {
        return;
    }
    Array<CString> names;
    molecule->GetFuncGroupsForMethod(static_cast<int>(method), names);
    if (position < 0 || position >= names.GetSize()) {
        return;
    }
    Array<int> atoms;
    molecule->GetAtomsForFuncGroup(static_cast<int>(method), position, atoms);
    molecule->ClearAllAtomSelections();
    molecule->SetAtomSelection(atoms, true);
    const ViewMode mode{ViewMode::Kind::Groups, method};
    if (m_view.Mode() != mode) {
        ShowMode(mode);
    }
    m_view.update();
    m_status.setText(
        tr("%1 in %2")
            .arg(ToQString(names[position]), MethodName(*molecule, static_cast<int>(method))));
}

void MainWindow::SelectByPattern() {
    if (m_document.Molecule() == nullptr) {
        return;
    }
    if (const std::optional<QString> pattern = m_askPattern()) {
        SelectByPattern(*pattern);
    }
}

bool MainWindow::SelectByPattern(const QString& smarts) {
    StudioMolecule* molecule = m_document.Molecule();
    if (molecule == nullptr) {
        return false;
    }
    m_lastPattern = smarts;
    PatternAtoms found;
    try {
        found = AtomsMatching(*molecule, smarts.toStdString());
    } catch (const SmartsSyntaxError& error) {
        m_reportError(
            tr("The pattern %1 cannot be read: %2.").arg(smarts, QString::fromUtf8(error.what())));
        return false;
    } catch (const MatchBudgetExceeded& error) {
        m_reportError(
            tr("The pattern %1 selects nothing: %2.").arg(smarts, QString::fromUtf8(error.what())));
        return false;
    }
    molecule->ClearAllAtomSelections();
    for (const int atom : found.atoms) {
        molecule->SetAtomSelection(atom, true);
    }
    m_view.update();
    m_status.setText(
        tr("%1 selected: %2 of %3.")
            .arg(CountOf(static_cast<qsizetype>(found.atoms.size()), tr("atom"), tr("atoms")),
                 CountOf(found.matches, tr("match"), tr("matches")), smarts));
    return true;
}

// ---- clipboard ----

void MainWindow::CopyPicture() {
    if (StudioMolecule* molecule = m_document.Molecule()) {
        QApplication::clipboard()->setMimeData(
            PictureMimeData(*molecule, m_view.Mode(), PictureSize(m_view), devicePixelRatioF(),
                            m_view.Style())
                .release());  // the clipboard owns its data
        m_status.setText(tr("The picture is on the clipboard (SVG and PNG)."));
    }
}

void MainWindow::CopyMolfile() {
    if (StudioMolecule* molecule = m_document.Molecule()) {
        QApplication::clipboard()->setMimeData(MolfileMimeData(*molecule).release());
        m_status.setText(tr("The molfile is on the clipboard."));
    }
}

void MainWindow::CopyCompressedString() {
    if (StudioMolecule* molecule = m_document.Molecule()) {
        QApplication::clipboard()->setMimeData(CompressedStringMimeData(*molecule).release());
        m_status.setText(tr("The compressed string is on the clipboard."));
    }
}

void MainWindow::CopySmiles() {
    if (StudioMolecule* molecule = m_document.Molecule()) {
        QApplication::clipboard()->setMimeData(SmilesMimeData(*molecule).release());
        m_status.setText(tr("The SMILES is on the clipboard."));
    }
}

bool MainWindow::CopyInchi() {
    StudioMolecule* molecule = m_document.Molecule();
    if (molecule == nullptr) {
        return false;
    }
    const InchiText inchi = InchiTextOf(*molecule);
    if (!inchi.error.isEmpty()) {
        m_reportError(tr("No InChI of this structure: %1").arg(inchi.error));
        return false;
    }
    QApplication::clipboard()->setText(inchi.inchi);
    QString status = tr("The InChI is on the clipboard; its InChIKey is %1.").arg(inchi.key);
    if (!inchi.warnings.isEmpty()) {
        status +=
            QLatin1Char(' ') + tr("Warnings: %1").arg(inchi.warnings.join(QStringLiteral("; ")));
    }
    m_status.setText(status);
    return true;
}

bool MainWindow::Paste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    PastedStructures pasted =
        data != nullptr ? StructuresFromPastedData(*data) : PastedStructures{};
    if (!pasted.problem.isEmpty()) {
        m_reportError(tr("Cannot read the pasted structure: %1").arg(pasted.problem));
        return false;
    }
    if (pasted.records.empty()) {
        m_reportError(
            tr("The clipboard holds no molfile, compressed molfile string, SMILES or "
               "InChI."));
        return false;
    }
    if (!mayDiscardChanges()) {
        return false;
    }
    if (pasted.records.size() > 1) {
        // Several structures become records, as those of a file that has not been saved yet.
        auto source =
            std::make_shared<RecordSource>(RecordSource{QString(), std::move(pasted.records)});
        if (!openRecordOf(std::move(source), 0)) {
            return false;
        }
        m_status.setText(tr("Pasted %1 structures from the clipboard.")
                             .arg(m_document.Records()->records.size()));
        return true;
    }
    QString error;
    if (!m_document.OpenRecord(pasted.records.front(), QString(), error)) {
        m_reportError(tr("Cannot open the pasted structure: %1").arg(error));
        return false;
    }
    m_history.Record(m_document.Capture());
    documentChanged();
    m_status.setText(tr("Pasted from the clipboard."));
    return true;
}

// ---- what the window shows ----

std::optional<long> MainWindow::CurrentMethod() const {
    const ViewMode& mode = m_view.Mode();
    if (m_document.Molecule() == nullptr || mode.kind != ViewMode::Kind::Groups) {
        return std::nullopt;
    }
    return mode.method;
}

void MainWindow::refreshKeepingMode(bool numberingPage) {
    const ViewMode previous = m_view.Mode();
    m_view.SetMolecule(m_document.Molecule());
    refillModes();
    ShowMode(previous);
    if (numberingPage) {
        m_info.ShowNumberingPage();
    } else {
        m_info.ShowGroupsPage();
    }
    m_recordList.ShowRecords(m_document.Records(), m_document.RecordIndex(),
                             m_document.RecordMarks());
    updateTitle();
    updateActions();
}

void MainWindow::ShowMode(const ViewMode& mode) {
    ViewMode shown;
    for (int row = 0; row < m_modes.count(); ++row) {
        if (m_modes.itemData(row).value<ViewMode>() == mode) {
            m_modes.setCurrentIndex(row);
            shown = mode;
            break;
        }
    }
    if (!(shown == mode)) {
        m_modes.setCurrentIndex(0);
    }
    m_view.SetMode(shown);
    m_info.ShowMolecule(m_document.Molecule(), CurrentMethod());
    if (m_modeMenu != nullptr) {
        const QList<QAction*> entries = m_modeMenu->actions();
        for (qsizetype row = 0; row < entries.size(); ++row) {
            entries[row]->setChecked(row == m_modes.currentIndex());
        }
    }
    updateActions();
}

void MainWindow::documentChanged() {
    StudioMolecule* molecule = m_document.Molecule();
    m_view.SetMolecule(molecule);
    m_view.FitToView();
    refillModes();
    ShowMode({});
    const std::shared_ptr<const RecordSource>& records = m_document.Records();
    m_recordList.ShowRecords(records, m_document.RecordIndex(), m_document.RecordMarks());
    if (records && records->records.size() > 1) {
        m_recordDock.show();
    }
    updateTitle();
    updateActions();
}

void MainWindow::refillModes() {
    m_modes.clear();
    m_modes.addItem(tr("Structure"), QVariant::fromValue(ViewMode{}));
    m_modes.addItem(tr("User numbers"), QVariant::fromValue(ViewMode{ViewMode::Kind::Numbers}));
    if (StudioMolecule* molecule = m_document.Molecule()) {
        for (int position = 0; position < molecule->GetNumMethods(); ++position) {
            const ViewMode mode{ViewMode::Kind::Groups, molecule->GetMethodIdAt(position)};
            m_modes.addItem(tr("Groups: %1").arg(ToQString(molecule->GetMethodNameAt(position))),
                            QVariant::fromValue(mode));
        }
    }
    refreshModeMenu();
}

void MainWindow::updateTitle() {
    QString title = m_document.Molecule() ? m_document.Title() : tr("no structure");
    const std::shared_ptr<const RecordSource>& records = m_document.Records();
    if (records && records->records.size() > 1) {
        title += tr(" (%1 of %2)").arg(m_document.RecordIndex() + 1).arg(records->records.size());
    }
    setWindowTitle(
        QStringLiteral("%1%2 - %3")
            .arg(title, m_document.IsModified() ? QStringLiteral(" *") : QString(), kAppName));
    if (m_document.Molecule() == nullptr) {
        m_status.setText(
            tr("Open a molfile, an SD file or a project (File > Open, or drop it "
               "here)."));
        return;
    }
    const QString check = CheckSummary(m_info.Check());
    m_status.setText(check.isEmpty() ? m_document.SourcePath() : check);
}

QMessageBox::StandardButton MainWindow::AskAboutUnsavedChanges() {
    return QMessageBox::question(this, kAppName, tr("There are unsaved changes. Save them?"),
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                 QMessageBox::Save);
}

bool MainWindow::mayDiscardChanges() {
    if (!m_document.IsModified()) {
        return true;
    }
    switch (m_askUnsaved()) {
        case QMessageBox::Save:
            return save();
        case QMessageBox::Discard:
            return true;
        default:
            return false;
    }
}

// ---- drag and drop, closing ----

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!FirstLocalFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = FirstLocalFile(event->mimeData());
    if (!path.isEmpty()) {
        event->acceptProposedAction();
        OpenPath(path);
    }
}

void MainWindow::RestoreLayout() {
    const QByteArray geometry = m_settings->WindowGeometry();
    if (!geometry.isEmpty()) {
        restoreGeometry(geometry);
    }
    const QByteArray state = m_settings->WindowState();
    if (!state.isEmpty()) {
        restoreState(state);
    }
    const QByteArray splitter = m_settings->SplitterState();
    if (!splitter.isEmpty()) {
        m_splitter.restoreState(splitter);
    }
}

void MainWindow::saveLayout() {
    m_settings->SetWindowLayout(saveGeometry(), saveState(), m_splitter.saveState());
}

// The dialogs' help window is a top-level window of its own; it closes with this window, so
// that it does not keep the program running.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!mayDiscardChanges()) {
        event->ignore();
        return;
    }
    saveLayout();
    event->accept();
    if (QWidget* help = Quenlo::helpWindow()) {
        help->close();
    }
    if (m_guide) {
        m_guide->close();
    }
}

}  // namespace molstruct::studio
