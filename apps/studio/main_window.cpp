#include "main_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>

#include "dialog_launcher.h"
#include "group_detection.h"
#include "molstruct/ui/quenlo.h"
#include "record_chooser.h"
#include "structure_export.h"

namespace molstruct::studio {
namespace {

const QString kAppName = QStringLiteral("molstruct studio");
const QString kProjectFilter = QObject::tr("molstruct-studio projects (*.msproj *.json)");
const QString kOpenFilter = QObject::tr(
    "Structures and projects (*.mol *.mdl *.sdf *.sd *.mol.gz *.sdf.gz *.gz *.msproj *.json);;"
    "Molfiles (*.mol *.mdl *.mol.gz);;SD files (*.sdf *.sd *.sdf.gz);;gzip files (*.gz);;"
    "molstruct-studio projects (*.msproj *.json);;All files (*)");
const QString kExportFilter =
    QObject::tr("SVG drawing (*.svg);;PNG image (*.png);;PDF document (*.pdf)");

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

}  // namespace

bool IsProjectPath(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QStringLiteral("msproj") || suffix == QStringLiteral("json");
}

MainWindow::MainWindow(MethodCatalog catalog, QWidget* parent)
    : QMainWindow(parent), m_document(std::move(catalog)) {
    m_reportError = [this](const QString& text) { QMessageBox::warning(this, kAppName, text); };
    m_pickRecord = [this](const std::vector<MolfileRecord>& records) {
        return RecordChooser::Choose(records, this);
    };
    m_confirmDiscard = [this] {
        return QMessageBox::question(
                   this, kAppName, tr("The structure has unsaved changes. Discard them?"),
                   QMessageBox::Discard | QMessageBox::Cancel) == QMessageBox::Discard;
    };
    m_splitter.addWidget(&m_view);
    m_splitter.addWidget(&m_info);
    m_splitter.setStretchFactor(0, 3);
    m_splitter.setStretchFactor(1, 2);
    setCentralWidget(&m_splitter);
    statusBar()->addWidget(&m_status, 1);
    buildMenus();
    buildModeBar();
    setAcceptDrops(true);
    documentChanged();
    resize(1000, 620);
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open..."), QKeySequence::Open, this, &MainWindow::openWithDialog);
    m_documentActions.push_back(
        file->addAction(tr("&Save"), QKeySequence::Save, this, &MainWindow::save));
    m_documentActions.push_back(
        file->addAction(tr("Save &As..."), QKeySequence::SaveAs, this, &MainWindow::saveAs));
    m_documentActions.push_back(
        file->addAction(tr("&Export..."), this, &MainWindow::exportWithDialog));
    file->addSeparator();
    file->addAction(tr("&Methods..."), this, &MainWindow::chooseMethodsFile);
    file->addSeparator();
    // Ctrl+Q on every platform (not all of them have a standard quit key), and from the help
    // window too.
    file->addAction(tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close)
        ->setShortcutContext(Qt::ApplicationShortcut);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    m_documentActions.push_back(
        edit->addAction(tr("&Functional groups..."), this, &MainWindow::EditFunctionalGroups));
    m_documentActions.push_back(
        edit->addAction(tr("&Groups and numbering..."), this, &MainWindow::EditGroupsAndNumbering));
    edit->addSeparator();
    m_detectAction =
        edit->addAction(tr("&Detect functional groups"), QKeySequence(Qt::CTRL | Qt::Key_D), this,
                        &MainWindow::DetectGroupsInCurrentMethod);
    m_detectAction->setStatusTip(
        tr("Adds the functional groups found in the structure to the method the view shows"));
}

void MainWindow::buildModeBar() {
    QToolBar* bar = addToolBar(tr("View"));
    bar->setMovable(false);
    bar->addWidget(&m_modes);
    m_modes.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(&m_modes, &QComboBox::activated, this, [this](int row) {
        if (row >= 0) {
            m_view.SetMode(m_modes.itemData(row).value<ViewMode>());
            updateDetectAction();
        }
    });
}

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
    documentChanged();
    return true;
}

bool MainWindow::openMolfile(const QString& path) {
    QString error;
    const std::optional<std::vector<MolfileRecord>> records = ReadMolfileRecords(path, error);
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
    if (!m_document.OpenRecord((*records)[chosen], path, error)) {
        m_reportError(QStringLiteral("Cannot open %1: %2").arg(path, error));
        return false;
    }
    documentChanged();
    return true;
}

bool MainWindow::SaveProjectTo(const QString& path) {
    QString error;
    if (!m_document.SaveProject(path, error)) {
        m_reportError(error);
        return false;
    }
    updateTitle();
    return true;
}

bool MainWindow::ExportTo(const QString& path) {
    StudioMolecule* molecule = m_document.Molecule();
    QString error;
    if (molecule == nullptr) {
        m_reportError(tr("There is no structure to export."));
        return false;
    }
    const QSize size = m_view.size().expandedTo(QSize(400, 300));
    if (!ExportStructure(*molecule, m_view.Mode(), path, size, error)) {
        m_reportError(error);
        return false;
    }
    m_view.update();  // the export fitted the molecule to another rectangle
    return true;
}

bool MainWindow::LoadMethodsFile(const QString& path) {
    QString error;
    if (!m_document.LoadMethods(path, error)) {
        m_reportError(error);
        return false;
    }
    documentChanged();
    return true;
}

void MainWindow::EditFunctionalGroups() {
    if (StudioMolecule* molecule = m_document.Molecule()) {
        RunFunctionalGroupDialog(*molecule);
        afterEditing(false);
    }
}

void MainWindow::EditGroupsAndNumbering() {
    if (StudioMolecule* molecule = m_document.Molecule()) {
        RunGroupsAndNumberingSheet(*molecule);
        afterEditing(true);
    }
}

void MainWindow::DetectGroupsInCurrentMethod() {
    StudioMolecule* molecule = m_document.Molecule();
    const std::optional<long> method = CurrentMethod();
    if (molecule == nullptr || !method) {
        return;
    }
    const int id = static_cast<int>(*method);
    const int added = DetectGroupsIntoMethod(*molecule, id);
    afterEditing(false);
    const QString name = MethodName(*molecule, id);
    m_status.setText(added == 1 ? tr("1 functional group added to %1.").arg(name)
                                : tr("%1 functional groups added to %2.").arg(added).arg(name));
}

std::optional<long> MainWindow::CurrentMethod() const {
    const ViewMode& mode = m_view.Mode();
    if (m_document.Molecule() == nullptr || mode.kind != ViewMode::Kind::Groups) {
        return std::nullopt;
    }
    return mode.method;
}

// The dialogs change the molecule in place and keep their changes whether closed by OK or by
// Cancel, so the document counts as changed either way.
void MainWindow::afterEditing(bool numbering) {
    m_document.MarkModified();
    const ViewMode previous = m_view.Mode();
    refillModes();
    m_info.ShowMolecule(m_document.Molecule());
    if (numbering) {
        m_info.ShowNumberingPage();
    } else {
        m_info.ShowGroupsPage();
    }
    ShowMode(previous);
    updateTitle();
}

void MainWindow::ShowMode(const ViewMode& mode) {
    for (int row = 0; row < m_modes.count(); ++row) {
        if (m_modes.itemData(row).value<ViewMode>() == mode) {
            m_modes.setCurrentIndex(row);
            m_view.SetMode(mode);
            updateDetectAction();
            return;
        }
    }
    m_modes.setCurrentIndex(0);
    m_view.SetMode({});
    updateDetectAction();
}

void MainWindow::documentChanged() {
    StudioMolecule* molecule = m_document.Molecule();
    m_view.SetMolecule(molecule);
    refillModes();
    ShowMode({});
    m_info.ShowMolecule(molecule);
    setEditingEnabled(molecule != nullptr);
    updateTitle();
}

void MainWindow::refillModes() {
    m_modes.clear();
    m_modes.addItem(tr("Structure"), QVariant::fromValue(ViewMode{}));
    m_modes.addItem(tr("User numbers"), QVariant::fromValue(ViewMode{ViewMode::Kind::Numbers}));
    StudioMolecule* molecule = m_document.Molecule();
    if (molecule == nullptr) {
        return;
    }
    for (int position = 0; position < molecule->GetNumMethods(); ++position) {
        const ViewMode mode{ViewMode::Kind::Groups, molecule->GetMethodIdAt(position)};
        m_modes.addItem(tr("Groups: %1").arg(ToQString(molecule->GetMethodNameAt(position))),
                        QVariant::fromValue(mode));
    }
}

void MainWindow::updateTitle() {
    const QString title = m_document.Molecule() ? m_document.Title() : tr("no structure");
    setWindowTitle(
        QStringLiteral("%1%2 - %3")
            .arg(title, m_document.IsModified() ? QStringLiteral(" *") : QString(), kAppName));
    m_status.setText(m_document.Molecule() == nullptr
                         ? tr("Open a molfile, an SD file or a project (File > Open, or drop it "
                              "here).")
                         : m_document.SourcePath());
}

void MainWindow::setEditingEnabled(bool enabled) {
    for (QAction* action : m_documentActions) {
        action->setEnabled(enabled);
    }
}

void MainWindow::updateDetectAction() {
    m_detectAction->setEnabled(CurrentMethod().has_value());
}

bool MainWindow::mayDiscardChanges() {
    return !m_document.IsModified() || m_confirmDiscard();
}

void MainWindow::openWithDialog() {
    const QString path = QFileDialog::getOpenFileName(this, tr("Open"), QString(), kOpenFilter);
    if (!path.isEmpty()) {
        OpenPath(path);
    }
}

void MainWindow::save() {
    if (m_document.ProjectPath().isEmpty()) {
        saveAs();
    } else {
        SaveProjectTo(m_document.ProjectPath());
    }
}

void MainWindow::saveAs() {
    QString path = QFileDialog::getSaveFileName(
        this, tr("Save project"), m_document.Title() + QStringLiteral(".msproj"), kProjectFilter);
    if (path.isEmpty()) {
        return;
    }
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".msproj");
    }
    SaveProjectTo(path);
}

void MainWindow::exportWithDialog() {
    QString selectedFilter;
    QString path = QFileDialog::getSaveFileName(this, tr("Export drawing"),
                                                m_document.Title() + QStringLiteral(".svg"),
                                                kExportFilter, &selectedFilter);
    if (!path.isEmpty()) {
        ExportTo(path);
    }
}

void MainWindow::chooseMethodsFile() {
    const QString path = QFileDialog::getOpenFileName(this, tr("Methods file"), QString(),
                                                      tr("Methods files (*.json);;All files (*)"));
    if (!path.isEmpty()) {
        LoadMethodsFile(path);
    }
}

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

// The dialogs' help window is a top-level window of its own; it closes with this window, so
// that it does not keep the program running.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!mayDiscardChanges()) {
        event->ignore();
        return;
    }
    event->accept();
    if (QWidget* help = Quenlo::helpWindow()) {
        help->close();
    }
}

}  // namespace molstruct::studio
