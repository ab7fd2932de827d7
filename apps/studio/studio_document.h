#pragma once

#include <QString>
#include <memory>

#include "document_state.h"
#include "methods_catalog.h"
#include "molfile_record.h"
#include "studio_molecule.h"

namespace molstruct::studio {

// The structure the studio shows: its molecule, the methods catalog it answers from, where it
// came from and whether it has unsaved changes. Every operation that reads a file replaces the
// document only when the file could be read completely; otherwise nothing changes.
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
    void MarkModified() { m_modified = true; }

    // Takes one structure of the molfile or SD file at sourcePath.
    bool OpenRecord(const MolfileRecord& record, const QString& sourcePath, QString& error);
    // Takes the record at index of an SD file's records, which the document then keeps for
    // moving to the previous or next record.
    bool OpenRecordOf(std::shared_ptr<const RecordSource> source, int index, QString& error);
    // The records of the file the structure was taken from (null for a project), and its place.
    const std::shared_ptr<const RecordSource>& Records() const { return m_records; }
    int RecordIndex() const { return m_recordIndex; }

    // The document as it is now, and the document brought back to a state taken before. The
    // molecule is rebuilt through the exported API; on failure nothing changes.
    DocumentState Capture();
    bool Restore(const DocumentState& state, QString& error);
    bool OpenProject(const QString& path, QString& error);
    bool SaveProject(const QString& path, QString& error);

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
    bool m_modified = false;
};

// The default methods: the file installed with the studio, or the one in the source tree.
QString DefaultMethodsPath();

}  // namespace molstruct::studio
