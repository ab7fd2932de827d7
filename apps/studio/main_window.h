#pragma once

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <functional>
#include <optional>
#include <vector>

#include "info_panel.h"
#include "molfile_records.h"
#include "structure_view.h"
#include "studio_document.h"

namespace molstruct::studio {

// The studio's window: the structure drawn on the left, what is known about it on the right,
// and menus to open, save, export and edit the functional groups and the numbering.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(MethodCatalog catalog, QWidget* parent = nullptr);

    // Opens a project (.msproj or .json), a molfile or an SD file (plain or gzip-compressed);
    // false, with a message to the user and nothing changed, when it cannot be read. Of a file
    // read only in part, the user is told so and may open a record before the lost part.
    bool OpenPath(const QString& path);
    bool SaveProjectTo(const QString& path);
    bool ExportTo(const QString& path);
    bool LoadMethodsFile(const QString& path);
    void EditFunctionalGroups();
    void EditGroupsAndNumbering();
    // Adds the functional groups the library detects to the current method, after its groups,
    // and tells in the status bar how many were added. Nothing happens without one.
    void DetectGroupsInCurrentMethod();
    // The method the studio works on: the one whose groups the view shows ("Groups: ..." in the
    // view list); none while the view shows the plain structure or the user numbers.
    std::optional<long> CurrentMethod() const;

    StudioDocument& Document() { return m_document; }
    StructureView& View() { return m_view; }
    InfoPanel& Info() { return m_info; }
    QString StatusText() const { return m_status.text(); }
    // Picks the view mode by its entry in the toolbar's list.
    void ShowMode(const ViewMode& mode);

    // Seams for tests and embedding: how errors reach the user, how an SD record is chosen
    // (-1 cancels), and whether unsaved changes may be dropped.
    using ErrorReporter = std::function<void(const QString&)>;
    using RecordPicker = std::function<int(const std::vector<MolfileRecord>&)>;
    using DiscardConfirmer = std::function<bool()>;
    void SetErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }
    void SetRecordPicker(RecordPicker picker) { m_pickRecord = std::move(picker); }
    void SetDiscardConfirmer(DiscardConfirmer confirmer) {
        m_confirmDiscard = std::move(confirmer);
    }

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    void buildModeBar();
    void openWithDialog();
    void save();
    void saveAs();
    void exportWithDialog();
    void chooseMethodsFile();
    bool openMolfile(const QString& path);
    void documentChanged();
    void afterEditing(bool numbering);
    void refillModes();
    void updateTitle();
    bool mayDiscardChanges();
    void setEditingEnabled(bool enabled);
    void updateDetectAction();

    StudioDocument m_document;
    QSplitter m_splitter;
    StructureView m_view;
    InfoPanel m_info;
    QComboBox m_modes;
    QLabel m_status;
    std::vector<QAction*> m_documentActions;
    QAction* m_detectAction = nullptr;  // owned by its menu
    ErrorReporter m_reportError;
    RecordPicker m_pickRecord;
    DiscardConfirmer m_confirmDiscard;
};

// True for the file names the studio opens as projects.
bool IsProjectPath(const QString& path);

}  // namespace molstruct::studio
