#include "studio_document.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "group_detection.h"
#include "project_file.h"
#include "record_check.h"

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

}  // namespace

StudioDocument::StudioDocument(MethodCatalog catalog) : m_catalog(std::move(catalog)) {}

bool StudioDocument::OpenRecord(const MolfileRecord& record, const QString& sourcePath,
                                QString& error) {
    auto molecule = std::make_unique<StudioMolecule>(m_catalog);
    molecule->ParseLines(record.text);
    if (molecule->GetNumAtoms() == 0) {
        const RecordCheck check = CheckMolfileText(record.text);
        const QString reason = check.errors.isEmpty()
                                   ? QStringLiteral(
                                         "it must hold a counts line with atoms and end with "
                                         "the line M  END")
                                   : check.errors.constFirst();
        error = QStringLiteral("\"%1\" is not a valid molfile: %2.").arg(record.title, reason);
        return false;
    }
    m_molecule = std::move(molecule);
    m_title = record.title;
    m_projectPath.clear();
    m_sourcePath = sourcePath;
    m_records.reset();
    m_recordIndex = -1;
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
    m_records = std::move(source);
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
    m_records = state.records;
    m_recordIndex = state.recordIndex;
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
    m_records.reset();
    m_recordIndex = -1;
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
    m_modified = true;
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
