// Reads arbitrary bytes as a studio project and as a methods file. What reads is saved, the
// saved bytes are read back and saved again, and both saves must be the same bytes. A project
// whose structure restores is also captured from its molecule as the studio saves it; that
// file must reopen and capture to the same file again.
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "methods_catalog.h"
#include "molstruct/platform/message.h"
#include "project_file.h"
#include "studio_molecule.h"

namespace {

using molstruct::studio::MethodCatalog;
using molstruct::studio::ProjectData;
using molstruct::studio::StudioMolecule;

// Messages are part of normal operation here; keep them off the output.
const bool g_quiet = [] {
    molstruct::SetMessageSink([](const molstruct::CString&, unsigned, unsigned) { return 1; });
    return true;
}();

// A saved file that does not read back, or reads back as another file.
[[noreturn]] void RoundTripFailed() {
    __builtin_trap();
}

QByteArray SaveProject(const ProjectData& project) {
    return molstruct::studio::ProjectToJson(project);
}

ProjectData LoadSaved(const QByteArray& saved) {
    QString error;
    std::optional<ProjectData> project = molstruct::studio::ProjectFromJson(saved, error);
    if (!project) {
        RoundTripFailed();
    }
    return std::move(*project);
}

// The project as the studio saves an open structure; nothing when it does not restore.
std::optional<QByteArray> SaveRestored(const ProjectData& project) {
    QString error;
    const std::unique_ptr<StudioMolecule> molecule =
        molstruct::studio::RestoreProject(project, error);
    if (!molecule) {
        return std::nullopt;
    }
    return SaveProject(molstruct::studio::CaptureProject(*molecule, project.title));
}

void CheckProject(const QByteArray& bytes) {
    QString error;
    const std::optional<ProjectData> project = molstruct::studio::ProjectFromJson(bytes, error);
    if (!project) {
        return;
    }
    const QByteArray saved = SaveProject(*project);
    if (SaveProject(LoadSaved(saved)) != saved) {
        RoundTripFailed();
    }
    const std::optional<QByteArray> captured = SaveRestored(*project);
    if (!captured) {
        return;
    }
    const std::optional<QByteArray> again = SaveRestored(LoadSaved(*captured));
    if (!again || *again != *captured) {
        RoundTripFailed();
    }
}

QByteArray SaveMethods(const MethodCatalog& catalog) {
    return QJsonDocument(QJsonObject{{QStringLiteral("methods"), catalog.ToJson()}}).toJson();
}

std::optional<MethodCatalog> LoadMethods(const QByteArray& bytes) {
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QJsonValue methods = document.object().value(QStringLiteral("methods"));
    if (!methods.isArray()) {
        return std::nullopt;
    }
    QString error;
    return MethodCatalog::FromJson(methods.toArray(), error);
}

void CheckMethods(const QByteArray& bytes) {
    const std::optional<MethodCatalog> catalog = LoadMethods(bytes);
    if (!catalog) {
        return;
    }
    const QByteArray saved = SaveMethods(*catalog);
    const std::optional<MethodCatalog> reloaded = LoadMethods(saved);
    if (!reloaded || SaveMethods(*reloaded) != saved) {
        RoundTripFailed();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CheckProject(bytes);
    CheckMethods(bytes);
    return 0;
}
