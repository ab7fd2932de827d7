#include "studio_document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <stdexcept>

#include "group_detection.h"
#include "molstruct/io/sd_writer.h"
#include "molstruct/io/text_encoding.h"
#include "project_file.h"
#include "record_check.h"
#include "record_items.h"
#include "save_file.h"

namespace molstruct::studio {
namespace {

// The methods of a project that carry groups, so that re-cataloguing loses none of them.
MethodCatalog MethodsWithGroups(const ProjectData& project) {
    std::vector<MethodDefinition> kept;
    for (const StoredMethodGroups& groups : project.groups) {
        if (const MethodDefinition* method = project.methods.Find(groups.method)) {
            kept.push_back(*method);
        }
    }
    return MethodCatalog(std::move(kept));
}

// The molecule of a record's molfile text; null, with the reason, when no atom can be read.
std::unique_ptr<StudioMolecule> ParseRecord(const MolfileRecord& record,
                                            const MethodCatalog& catalog, QString& error) {
    auto molecule = std::make_unique<StudioMolecule>(catalog);
    molecule->ParseLines(record.text);
    if (molecule->GetNumAtoms() > 0) {
        return molecule;
    }
    const RecordCheck check = CheckMolfileText(record.text);
    const QString reason = check.errors.isEmpty()
                               ? QStringLiteral(
                                     "it must hold a counts line with atoms and end with "
                                     "the line M  END")
                               : check.errors.constFirst();
    error = QStringLiteral("\"%1\" is not a valid molfile: %2.").arg(record.title, reason);
    return nullptr;
}

int GroupCount(const ProjectData& project) {
    int count = 0;
    for (const StoredMethodGroups& method : project.groups) {
        count += static_cast<int>(method.groups.size());
    }
    return count;
}

int GroupCount(CMolecule& molecule) {
    int count = 0;
    for (int position = 0; position < molecule.GetNumMethods(); ++position) {
        Array<CString> names;
        molecule.GetFuncGroupsForMethod(molecule.GetMethodIdAt(position), names);
        count += names.GetSize();
    }
    return count;
}

}  // namespace

StudioDocument::StudioDocument(MethodCatalog catalog) : m_catalog(std::move(catalog)) {}

bool StudioDocument::OpenRecord(const MolfileRecord& record, const QString& sourcePath,
                                QString& error) {
    std::unique_ptr<StudioMolecule> molecule = ParseRecord(record, m_catalog, error);
    if (!molecule) {
        return false;
    }
    m_recordProblems = ReadGroupItemsInto(record.items, *molecule);
    m_molecule = std::move(molecule);
    m_title = record.title;
    m_projectPath.clear();
    m_sourcePath = sourcePath;
    takeRecords(nullptr);
    m_recordIndex = -1;
    m_recordsSavePath.clear();
    m_recordChanged = false;
    m_modified = false;
    return true;
}

void StudioDocument::takeRecords(std::shared_ptr<const RecordSource> source) {
    if (source != m_records) {
        m_storedGroupCounts.clear();
        if (source) {
            for (const MolfileRecord& record : source->records) {
                m_storedGroupCounts.push_back(StoredGroupCount(record.items));
            }
        }
    }
    m_records = std::move(source);
    m_edits.reset();
}

std::unique_ptr<StudioMolecule> StudioDocument::moleculeOfRecord(int index, QStringList& problems,
                                                                 QString& error) const {
    if (m_edits) {
        if (const auto edit = m_edits->find(index); edit != m_edits->end()) {
            return RestoreProject(edit->second, error);
        }
    }
    const MolfileRecord& record = m_records->records[static_cast<size_t>(index)];
    std::unique_ptr<StudioMolecule> molecule = ParseRecord(record, m_catalog, error);
    if (molecule) {
        problems = ReadGroupItemsInto(record.items, *molecule);
    }
    return molecule;
}

bool StudioDocument::SwitchToRecord(int index, QString& error) {
    if (!m_records || index < 0 || index >= static_cast<int>(m_records->records.size())) {
        error = QStringLiteral("There is no such record.");
        return false;
    }
    QStringList problems;
    std::unique_ptr<StudioMolecule> molecule = moleculeOfRecord(index, problems, error);
    if (!molecule) {
        return false;
    }
    auto edits = std::make_shared<RecordEdits>(m_edits ? *m_edits : RecordEdits{});
    if (m_recordChanged && m_molecule) {
        (*edits)[m_recordIndex] = CaptureProject(*m_molecule, m_title);
    }
    const auto edit = edits->find(index);
    m_recordChanged = edit != edits->end();
    m_title =
        m_recordChanged ? edit->second.title : m_records->records[static_cast<size_t>(index)].title;
    if (m_recordChanged) {
        edits->erase(edit);
    }
    m_edits = edits->empty() ? nullptr : std::move(edits);
    m_molecule = std::move(molecule);
    m_recordIndex = index;
    m_recordProblems = std::move(problems);
    return true;
}

std::vector<RecordMark> StudioDocument::RecordMarks() const {
    std::vector<RecordMark> marks(m_storedGroupCounts.size());
    for (size_t i = 0; i < marks.size(); ++i) {
        marks[i].groups = m_storedGroupCounts[i];
    }
    if (m_edits) {
        for (const auto& [index, project] : *m_edits) {
            marks.at(static_cast<size_t>(index)) = {GroupCount(project), true};
        }
    }
    if (m_molecule && m_recordIndex >= 0 && m_recordIndex < static_cast<int>(marks.size())) {
        marks[static_cast<size_t>(m_recordIndex)] = {GroupCount(*m_molecule), m_recordChanged};
    }
    return marks;
}

int StudioDocument::ChangeEveryRecord(const std::function<bool(StudioMolecule&)>& change,
                                      QString& error) {
    if (!m_records) {
        if (m_molecule && change(*m_molecule)) {
            MarkModified();
            return 1;
        }
        return 0;
    }
    auto edits = std::make_shared<RecordEdits>(m_edits ? *m_edits : RecordEdits{});
    int changed = 0;
    for (int index = 0; index < static_cast<int>(m_records->records.size()); ++index) {
        if (index == m_recordIndex) {
            if (m_molecule && change(*m_molecule)) {
                MarkModified();
                ++changed;
            }
            continue;
        }
        QStringList problems;
        QString unreadable;
        std::unique_ptr<StudioMolecule> molecule = moleculeOfRecord(index, problems, unreadable);
        if (!molecule) {
            error = unreadable;  // a record without atoms stays as it is
            continue;
        }
        if (change(*molecule)) {
            const auto edit = edits->find(index);
            const QString title = edit != edits->end()
                                      ? edit->second.title
                                      : m_records->records[static_cast<size_t>(index)].title;
            (*edits)[index] = CaptureProject(*molecule, title);
            ++changed;
        }
    }
    m_edits = edits->empty() ? nullptr : std::move(edits);
    m_modified = m_modified || changed > 0;
    return changed;
}

bool StudioDocument::SaveRecords(const QString& path, QString& error) {
    if (!m_records) {
        error = QStringLiteral("There are no records to save.");
        return false;
    }
    std::vector<MolfileRecord> saved = m_records->records;
    std::string text;
    for (size_t i = 0; i < saved.size(); ++i) {
        MolfileRecord& record = saved[i];
        std::unique_ptr<StudioMolecule> rebuilt;
        StudioMolecule* molecule = nullptr;
        if (static_cast<int>(i) == m_recordIndex && m_recordChanged) {
            molecule = m_molecule.get();
        } else if (m_edits && m_edits->count(static_cast<int>(i)) > 0) {
            rebuilt = RestoreProject(m_edits->at(static_cast<int>(i)), error);
            if (!rebuilt) {
                return false;
            }
            molecule = rebuilt.get();
        }
        if (molecule != nullptr) {
            WriteGroupItemsOf(*molecule, record.items);
        }
        try {
            io::AppendSdRecord(io::ToUtf8(record.text.View()), record.items, text);
        } catch (const std::invalid_argument& problem) {
            error = QStringLiteral("Cannot save %1: record %2 (\"%3\") cannot be written: %4.")
                        .arg(path)
                        .arg(i + 1)
                        .arg(record.title, QString::fromUtf8(problem.what()));
            return false;
        }
    }
    if (!SaveFileAtomically(path, QByteArray::fromStdString(text), error)) {
        return false;
    }
    const int shown = m_recordIndex;
    takeRecords(std::make_shared<RecordSource>(RecordSource{path, std::move(saved)}));
    m_recordIndex = shown;
    m_sourcePath = path;
    m_recordsSavePath = path;
    m_recordChanged = false;
    m_modified = false;
    return true;
}

bool StudioDocument::OpenRecordOf(std::shared_ptr<const RecordSource> source, int index,
                                  QString& error) {
    if (!source || index < 0 || index >= static_cast<int>(source->records.size())) {
        error = QStringLiteral("There is no such record.");
        return false;
    }
    if (!OpenRecord(source->records[static_cast<size_t>(index)], source->path, error)) {
        return false;
    }
    takeRecords(std::move(source));
    m_recordIndex = index;
    return true;
}

DocumentState StudioDocument::Capture() {
    DocumentState state;
    if (m_molecule) {
        state.project = CaptureProject(*m_molecule, m_title);
        state.selectedAtoms = SelectedAtoms(*m_molecule);
    }
    state.project.title = m_title;
    state.projectPath = m_projectPath;
    state.sourcePath = m_sourcePath;
    state.records = m_records;
    state.recordIndex = m_recordIndex;
    state.edits = m_edits;
    state.recordChanged = m_recordChanged;
    state.modified = m_modified;
    return state;
}

bool StudioDocument::Restore(const DocumentState& state, QString& error) {
    std::unique_ptr<StudioMolecule> molecule = RestoreProject(state.project, error);
    if (!molecule) {
        return false;
    }
    for (const int atom : state.selectedAtoms) {
        if (atom >= 0 && atom < molecule->GetNumAtoms()) {
            molecule->SetAtomSelection(atom, true);
        }
    }
    m_catalog = molecule->Catalog();
    m_molecule = std::move(molecule);
    m_title = state.project.title;
    m_projectPath = state.projectPath;
    m_sourcePath = state.sourcePath;
    takeRecords(state.records);
    m_edits = state.edits;
    m_recordIndex = state.recordIndex;
    m_recordChanged = state.recordChanged;
    m_recordProblems.clear();
    m_modified = state.modified;
    return true;
}

bool StudioDocument::OpenProject(const QString& path, QString& error) {
    QString title;
    std::unique_ptr<StudioMolecule> molecule = LoadProjectFile(path, title, error);
    if (!molecule) {
        return false;
    }
    m_catalog = molecule->Catalog();
    m_molecule = std::move(molecule);
    m_title = title.isEmpty() ? QFileInfo(path).completeBaseName() : title;
    m_projectPath = path;
    m_sourcePath = path;
    // The project's structure is the one record of the list.
    takeRecords(std::make_shared<RecordSource>(
        RecordSource{path, {MolfileRecord{m_title, m_molecule->GetMolfileString(), {}}}}));
    m_recordIndex = 0;
    m_recordsSavePath.clear();
    m_recordProblems.clear();
    m_recordChanged = false;
    m_modified = false;
    return true;
}

bool StudioDocument::SaveProject(const QString& path, QString& error) {
    if (!m_molecule) {
        error = QStringLiteral("There is no structure to save.");
        return false;
    }
    if (!SaveProjectFile(path, CaptureProject(*m_molecule, m_title), error)) {
        return false;
    }
    m_projectPath = path;
    m_sourcePath = path;
    m_modified = false;
    return true;
}

bool StudioDocument::LoadMethods(const QString& path, QString& error) {
    std::optional<MethodCatalog> loaded = MethodCatalog::Load(path, error);
    if (!loaded) {
        return false;
    }
    if (!m_molecule) {
        m_catalog = std::move(*loaded);
        return true;
    }
    ProjectData project = CaptureProject(*m_molecule, m_title);
    project.methods = loaded->MergedWith(MethodsWithGroups(project));
    std::unique_ptr<StudioMolecule> rebuilt = RestoreProject(project, error);
    if (!rebuilt) {
        error = QStringLiteral("Cannot apply the methods file %1: %2.").arg(path, error);
        return false;
    }
    m_catalog = rebuilt->Catalog();
    m_molecule = std::move(rebuilt);
    MarkModified();
    return true;
}

QString DefaultMethodsPath() {
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral(MOLSTRUCT_STUDIO_INSTALLED_METHODS));
    if (QFileInfo::exists(installed)) {
        return QDir::cleanPath(installed);
    }
    return QStringLiteral(MOLSTRUCT_STUDIO_SOURCE_METHODS);
}

}  // namespace molstruct::studio
