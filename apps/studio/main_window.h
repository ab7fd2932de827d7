#pragma once

#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QSplitter>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "edit_history.h"
#include "info_panel.h"
#include "molfile_record.h"
#include "record_list.h"
#include "structure_view.h"
#include "studio_document.h"
#include "studio_guide.h"
#include "studio_settings.h"

namespace molstruct::studio {

// The studio's window: the structure drawn on the left, what is known about it on the right,
// the records of an SD file in a list, and menus to open, save, export, copy and paste, edit
// the functional groups and the numbering, undo and redo, and move through the records.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // Without settings the window remembers nothing beyond its own life.
    explicit MainWindow(MethodCatalog catalog, std::unique_ptr<StudioSettings> settings = nullptr,
                        QWidget* parent = nullptr);

    // Opens a project (.msproj or .json), a molfile, an SD file or a SMILES file (.smi or
    // .smiles, a record a line; each plain or gzip-compressed);
    // false, with a message to the user and nothing changed, when it cannot be read. Of a file
    // read only in part, the user is told so and may open a record before the lost part.
    bool OpenPath(const QString& path);
    bool SaveProjectTo(const QString& path);
    // Writes every record of the file as an SD file with their groups and numbers. The file the
    // records were read from is overwritten only when the user agrees.
    bool SaveRecordsTo(const QString& path);
    bool ExportTo(const QString& path);
    // Every record of the SD file as a grid sheet (the current structure alone for a molfile
    // or a project).
    bool ExportAllRecordsTo(const QString& path);
    bool LoadMethodsFile(const QString& path);
    // The library's dialogs on the document's molecule. OK keeps their changes as one undo
    // step; Cancel brings back the groups, numbers and selection from before the dialog.
    void EditFunctionalGroups();
    void EditGroupsAndNumbering();
    // Adds the functional groups the library detects to the current method, after its groups,
    // and tells in the status bar how many were added. Without one the user picks a method,
    // which the view then shows.
    void DetectGroupsInCurrentMethod();
    // Adds the detected groups to the method (the current one, or one the user picks) of every
    // record of the file whose method has no groups yet, as one step of Undo.
    void DetectGroupsInEveryRecord();
    // Adds some of the detected groups the groups panel offers (positions in its list) to the
    // current method.
    void AcceptDetectedGroups(const QList<int>& offered);
    // The method the studio works on: the one whose groups the view shows ("Groups: ..." in the
    // view list); none while the view shows the plain structure or the user numbers.
    std::optional<long> CurrentMethod() const;

    bool Undo();
    bool Redo();
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }

    // The previous or next record of the SD file the structure came from; false at either end
    // or without one.
    bool ShowRecord(int index);
    bool PreviousRecord();
    bool NextRecord();

    void CopyPicture();
    void CopyMolfile();
    void CopyCompressedString();
    // The canonical SMILES, or the standard InChI (its InChIKey then in the status bar), as
    // text; CopyInchi is false, with a message, when the InChI library makes none.
    void CopySmiles();
    bool CopyInchi();
    // Opens the structure on the clipboard, or the structures of several lines of SMILES or
    // InChI as records; false, with a message, when it holds none or a line cannot be read.
    bool Paste();

    // Shows a group in the view: its method's groups with the group's atoms selected.
    void HighlightGroup(long method, int position);
    // Selects the atoms of every unique match of a SMARTS pattern in the structure, in place
    // of the selection before; false, with the pattern's error to the user, when it cannot be
    // read. The pattern is asked for when none is given.
    bool SelectByPattern(const QString& smarts);
    void SelectByPattern();

    StudioDocument& Document() { return m_document; }
    StructureView& View() { return m_view; }
    InfoPanel& Info() { return m_info; }
    RecordList& Records() { return m_recordList; }
    QDockWidget& RecordDock() { return m_recordDock; }
    StudioSettings& Settings() { return *m_settings; }
    QString StatusText() const { return m_status.text(); }
    // Picks the view mode by its entry in the toolbar's list.
    void ShowMode(const ViewMode& mode);
    // The action of a menu entry by its object name ("undo", "nextRecord", ...), or null.
    QAction* Action(const QString& name) const;

    // Seams for tests and embedding: how errors reach the user, how an SD record is chosen
    // (-1 cancels), what happens to unsaved changes (Save, Discard or Cancel), where Save As
    // writes (empty cancels), whether the file the records were read from may be overwritten,
    // which method to work on (none cancels), and which pattern to select by (none cancels).
    using ErrorReporter = std::function<void(const QString&)>;
    using RecordPicker = std::function<int(const std::vector<MolfileRecord>&)>;
    using UnsavedChangesAsker = std::function<QMessageBox::StandardButton()>;
    using SavePathChooser = std::function<QString(const QString& suggested)>;
    using OverwriteConfirmer = std::function<bool(const QString& path)>;
    using MethodPicker = std::function<std::optional<long>()>;
    using PatternAsker = std::function<std::optional<QString>()>;
    void SetErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }
    void SetRecordPicker(RecordPicker picker) { m_pickRecord = std::move(picker); }
    void SetUnsavedChangesAsker(UnsavedChangesAsker asker) { m_askUnsaved = std::move(asker); }
    void SetSavePathChooser(SavePathChooser chooser) { m_chooseSavePath = std::move(chooser); }
    void SetOverwriteConfirmer(OverwriteConfirmer confirmer) {
        m_confirmOverwrite = std::move(confirmer);
    }
    void SetMethodPicker(MethodPicker picker) { m_pickMethod = std::move(picker); }
    void SetPatternAsker(PatternAsker asker) { m_askPattern = std::move(asker); }
    // The question the window asks by default when there are unsaved changes.
    QMessageBox::StandardButton AskAboutUnsavedChanges();

    // Puts the window where the settings remember it, and opens the last file when the user
    // asked for that; false when nothing was reopened.
    void RestoreLayout();
    bool ReopenLastFile();

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenus();
    void buildFileMenu();
    void buildEditMenu();
    void buildViewMenu();
    void buildHelpMenu();
    QAction* addCommand(QMenu* menu, const QString& name, const QString& text,
                        const QList<QKeySequence>& keys, std::function<void()> command,
                        bool needsDocument);
    void buildModeBar();
    void buildRecordDock();
    void openWithDialog();
    bool save();
    bool saveAs();
    QString suggestedSavePath() const;
    std::optional<long> methodToWorkOn();
    void recordShown();
    void exportWithDialog();
    void exportAllWithDialog();
    void chooseMethodsFile();
    void showManual();
    void showAbout();
    void showGuide();
    bool openMolfile(const QString& path);
    bool openRecordOf(std::shared_ptr<const RecordSource> source, int index);
    void runDialog(bool numbering);
    bool layOutInTwoDimensions();
    void commitChange(bool numberingPage);
    bool restoreDocument(const DocumentState& state);
    void rememberFile(const QString& path);
    void refreshRecentMenu();
    void refreshModeMenu();
    void documentChanged();
    void refreshKeepingMode(bool numberingPage);
    void refillModes();
    void updateTitle();
    void updateActions();
    bool mayDiscardChanges();
    void saveLayout();

    std::unique_ptr<StudioSettings> m_settings;
    StudioDocument m_document;
    EditHistory m_history;
    QSplitter m_splitter;
    StructureView m_view;
    InfoPanel m_info;
    QComboBox m_modes;
    QLabel m_status;
    QDockWidget m_recordDock;
    RecordList m_recordList;
    std::unique_ptr<StudioGuide> m_guide;     // made when first asked for
    QMenu* m_recentMenu = nullptr;            // owned by the menu bar
    QMenu* m_modeMenu = nullptr;              // owned by the menu bar
    std::vector<QAction*> m_documentActions;  // owned by their menus
    ErrorReporter m_reportError;
    RecordPicker m_pickRecord;
    UnsavedChangesAsker m_askUnsaved;
    SavePathChooser m_chooseSavePath;
    OverwriteConfirmer m_confirmOverwrite;
    MethodPicker m_pickMethod;
    PatternAsker m_askPattern;
    QString m_lastPattern;
};

// True for the file names the studio opens as projects.
bool IsProjectPath(const QString& path);

}  // namespace molstruct::studio
