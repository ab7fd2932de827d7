#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "document_state.h"
#include "methods_catalog.h"
#include "molfile_record.h"
#include "studio_molecule.h"

namespace molstruct::studio {

// What the record list tells of a record: how many groups it has and whether the user changed
// it since the file was opened or saved.
struct RecordMark {
    int groups = 0;
    bool changed = false;
    bool operator==(const RecordMark&) const = default;
};

// The structure the studio shows: its molecule, the methods catalog it answers from, where it
// came from and whether it has unsaved changes. Of an SD file, every record's groups and numbers
// are kept while another record is shown: the shown record is parsed, the others stay as their
// text and data items, together with the state of those the user changed. Every operation that
// reads a file replaces the document only when the file could be read completely; otherwise
// nothing changes.
class StudioDocument {
  public:
    explicit StudioDocument(MethodCatalog catalog);

    StudioMolecule* Molecule() { return m_molecule.get(); }
    const StudioMolecule* Molecule() const { return m_molecule.get(); }
    const MethodCatalog& Catalog() const { return m_catalog; }
    const QString& Title() const { return m_title; }
    // The project file the document was opened from or last saved to; empty for a molfile.
    const QString& ProjectPath() const { return m_projectPath; }
    // The file the structure was read from or last saved to.
    const QString& SourcePath() const { return m_sourcePath; }
    bool IsModified() const { return m_modified; }
    // The shown record was changed.
    void MarkModified() {
        m_modified = true;
        m_recordChanged = true;
    }

    // Takes one structure of the molfile or SD file at sourcePath.
    bool OpenRecord(const MolfileRecord& record, const QString& sourcePath, QString& error);
    // Takes the record at index of an SD file's records, which the document then keeps for
    // moving to the previous or next record. The groups and numbers of the record's data items
    // are added to the molecule; what could not be taken is in RecordProblems.
    bool OpenRecordOf(std::shared_ptr<const RecordSource> source, int index, QString& error);
    // Shows another record of the same file; the shown record's changes stay in the document.
    bool SwitchToRecord(int index, QString& error);
    const QStringList& RecordProblems() const { return m_recordProblems; }
    // The groups and change of every record of the file, in file order.
    std::vector<RecordMark> RecordMarks() const;

    // The records of the file the structure was taken from (null for a project), and its place.
    const std::shared_ptr<const RecordSource>& Records() const { return m_records; }
    int RecordIndex() const { return m_recordIndex; }

    // The document as it is now, and the document brought back to a state taken before. The
    // molecule is rebuilt through the exported API; on failure nothing changes.
    DocumentState Capture();
    bool Restore(const DocumentState& state, QString& error);
    bool OpenProject(const QString& path, QString& error);
    bool SaveProject(const QString& path, QString& error);
    // Writes every record of the file as an SD file, each with its data items and its groups and
    // numbers in the group items. The saved file becomes the file the records come from.
    bool SaveRecords(const QString& path, QString& error);
    // The SD file the records were last saved to in this session; empty before the first save.
    const QString& RecordsSavePath() const { return m_recordsSavePath; }
    // Applies change to every record of the file as a change of the user: the shown record's
    // molecule and a molecule rebuilt for each other record. The number of records changed
    // (change returns whether it changed the molecule).
    int ChangeEveryRecord(const std::function<bool(StudioMolecule&)>& change, QString& error);

    // Makes the methods of another methods file the document's. Groups already defined for a
    // method that the new file lacks are kept with that method.
    bool LoadMethods(const QString& path, QString& error);

  private:
    std::unique_ptr<StudioMolecule> m_molecule;
    MethodCatalog m_catalog;
    QString m_title;
    QString m_projectPath;
    QString m_sourcePath;
    std::shared_ptr<const RecordSource> m_records;
    int m_recordIndex = -1;
    std::shared_ptr<const RecordEdits> m_edits;
    std::vector<int> m_storedGroupCounts;  // of each record of m_records, as the file holds them
    QStringList m_recordProblems;
    QString m_recordsSavePath;
    bool m_recordChanged = false;
    bool m_modified = false;

    std::unique_ptr<StudioMolecule> moleculeOfRecord(int index, QStringList& problems,
                                                     QString& error) const;
    void takeRecords(std::shared_ptr<const RecordSource> source);
};

// The default methods: the file installed with the studio, or the one in the source tree.
QString DefaultMethodsPath();

}  // namespace molstruct::studio
