#include "project_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include "json_integer.h"
#include "regular_file.h"
#include "save_file.h"

namespace molstruct::studio {
namespace {

const QString kFormat = QStringLiteral("molstruct-studio project");
constexpr int kVersion = 1;

// ---- capturing and restoring through the molecule's exported operations ----

MethodCatalog CaptureMethods(StudioMolecule& molecule) {
    std::vector<MethodDefinition> methods;
    for (int position = 0; position < molecule.GetNumMethods(); ++position) {
        MethodDefinition method;
        method.id = molecule.GetMethodIdAt(position);
        method.name = ToQString(molecule.GetMethodNameAt(position));
        if (const MethodDefinition* known = molecule.Catalog().Find(method.id)) {
            method.candidates = known->candidates;
            method.checkFit = known->checkFit;
        }
        methods.push_back(std::move(method));
    }
    return MethodCatalog(std::move(methods));
}

StoredMethodGroups CaptureGroups(StudioMolecule& molecule, int method) {
    StoredMethodGroups stored;
    stored.method = method;
    Array<CString> names;
    molecule.GetFuncGroupsForMethod(method, names);
    for (int position = 0; position < names.GetSize(); ++position) {
        Array<int> atoms;
        molecule.GetAtomsForFuncGroup(method, position, atoms);
        StoredGroup group{ToQString(names[position]), {}};
        for (int i = 0; i < atoms.GetSize(); ++i) {
            group.atoms.push_back(atoms[i]);
        }
        stored.groups.push_back(std::move(group));
    }
    return stored;
}

bool CheckGroups(const ProjectData& project, int atomCount, QString& error) {
    for (const StoredMethodGroups& method : project.groups) {
        if (!project.methods.Find(method.method)) {
            error = QStringLiteral(
                        "groups are given for method %1, which the project does not "
                        "define")
                        .arg(method.method);
            return false;
        }
        for (const StoredGroup& group : method.groups) {
            for (const int atom : group.atoms) {
                if (atom < 0 || atom >= atomCount) {
                    error = QStringLiteral(
                                "group \"%1\" names atom %2, but the structure has "
                                "%3 atoms")
                                .arg(group.name)
                                .arg(atom)
                                .arg(atomCount);
                    return false;
                }
            }
        }
    }
    return true;
}

void ApplyGroups(StudioMolecule& molecule, const std::vector<StoredMethodGroups>& groups) {
    for (const StoredMethodGroups& method : groups) {
        for (const StoredGroup& group : method.groups) {
            Array<int> atoms;
            for (const int atom : group.atoms) {
                atoms.Add(atom);
            }
            molecule.SetAtomsForFuncGroup(method.method, ToCString(group.name), atoms);
        }
    }
}

// ---- JSON ----

bool ReadIntList(const QJsonValue& value, std::vector<int>& out) {
    if (!value.isArray()) {
        return false;
    }
    for (const QJsonValue& item : value.toArray()) {
        int number = 0;
        if (!ReadJsonInt(item, number)) {
            return false;
        }
        out.push_back(number);
    }
    return true;
}

QJsonArray ToJsonList(const std::vector<int>& numbers) {
    QJsonArray list;
    for (const int number : numbers) {
        list.append(number);
    }
    return list;
}

QJsonArray GroupsToJson(const std::vector<StoredMethodGroups>& groups) {
    QJsonArray methods;
    for (const StoredMethodGroups& method : groups) {
        QJsonArray list;
        for (const StoredGroup& group : method.groups) {
            list.append(QJsonObject{{QStringLiteral("name"), group.name},
                                    {QStringLiteral("atoms"), ToJsonList(group.atoms)}});
        }
        methods.append(QJsonObject{{QStringLiteral("method"), method.method},
                                   {QStringLiteral("groups"), list}});
    }
    return methods;
}

std::optional<StoredGroup> GroupFromJson(const QJsonValue& value, QString& error) {
    const QJsonObject object = value.toObject();
    StoredGroup group;
    if (!value.isObject() || !object.value(QStringLiteral("name")).isString() ||
        !ReadIntList(object.value(QStringLiteral("atoms")), group.atoms)) {
        error = QStringLiteral("a group has no \"name\" or no \"atoms\" list");
        return std::nullopt;
    }
    group.name = object.value(QStringLiteral("name")).toString();
    return group;
}

bool GroupsFromJson(const QJsonValue& value, std::vector<StoredMethodGroups>& out, QString& error) {
    if (value.isUndefined()) {
        return true;
    }
    if (!value.isArray()) {
        error = QStringLiteral("\"groups\" is not a list");
        return false;
    }
    for (const QJsonValue& entry : value.toArray()) {
        const QJsonObject object = entry.toObject();
        StoredMethodGroups method;
        if (!entry.isObject() ||
            !ReadJsonInt(object.value(QStringLiteral("method")), method.method) ||
            !object.value(QStringLiteral("groups")).isArray()) {
            error = QStringLiteral("an entry of \"groups\" has no \"method\" id or no \"groups\"");
            return false;
        }
        for (const QJsonValue& group : object.value(QStringLiteral("groups")).toArray()) {
            std::optional<StoredGroup> read = GroupFromJson(group, error);
            if (!read) {
                return false;
            }
            method.groups.push_back(std::move(*read));
        }
        out.push_back(std::move(method));
    }
    return true;
}

bool CheckHeader(const QJsonObject& root, QString& error) {
    int version = 0;
    if (root.value(QStringLiteral("format")).toString() != kFormat ||
        !ReadJsonInt(root.value(QStringLiteral("version")), version)) {
        error = QStringLiteral("it is not a molstruct-studio project");
        return false;
    }
    if (version < 1 || version > kVersion) {
        error = QStringLiteral("its version %1 is not supported").arg(version);
        return false;
    }
    return true;
}

}  // namespace

ProjectData CaptureProject(StudioMolecule& molecule, const QString& title) {
    ProjectData project;
    project.title = title;
    project.molfile = molecule.GetCompressedMolfileString();
    project.methods = CaptureMethods(molecule);
    for (const MethodDefinition& method : project.methods.Methods()) {
        StoredMethodGroups groups = CaptureGroups(molecule, method.id);
        if (!groups.groups.empty()) {
            project.groups.push_back(std::move(groups));
        }
    }
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        project.userNumbers.push_back(molecule.GetAtomAt(i).GetUserNumber());
    }
    return project;
}

std::unique_ptr<StudioMolecule> RestoreProject(const ProjectData& project, QString& error) {
    auto molecule = std::make_unique<StudioMolecule>(project.methods);
    molecule->ParseCompressedString(project.molfile);
    const int atomCount = molecule->GetNumAtoms();
    if (atomCount == 0) {
        error = QStringLiteral("its structure is not a valid molfile");
        return nullptr;
    }
    if (!project.userNumbers.empty() &&
        project.userNumbers.size() != static_cast<size_t>(atomCount)) {
        error = QStringLiteral("it gives %1 user numbers for %2 atoms")
                    .arg(project.userNumbers.size())
                    .arg(atomCount);
        return nullptr;
    }
    if (!CheckGroups(project, atomCount, error)) {
        return nullptr;
    }
    ApplyGroups(*molecule, project.groups);
    for (size_t i = 0; i < project.userNumbers.size(); ++i) {
        molecule->GetAtomAt(static_cast<int>(i)).SetUserNumber(project.userNumbers[i]);
    }
    return molecule;
}

QByteArray ProjectToJson(const ProjectData& project) {
    QJsonObject root;
    root.insert(QStringLiteral("format"), kFormat);
    root.insert(QStringLiteral("version"), kVersion);
    root.insert(QStringLiteral("title"), project.title);
    root.insert(QStringLiteral("molfile"), ToQString(project.molfile));
    root.insert(QStringLiteral("methods"), project.methods.ToJson());
    root.insert(QStringLiteral("groups"), GroupsToJson(project.groups));
    root.insert(QStringLiteral("userNumbers"), ToJsonList(project.userNumbers));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<ProjectData> ProjectFromJson(const QByteArray& json, QString& error) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        error = QStringLiteral("it is not JSON (%1)").arg(parseError.errorString());
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    if (!CheckHeader(root, error)) {
        return std::nullopt;
    }
    ProjectData project;
    project.title = root.value(QStringLiteral("title")).toString();
    const QJsonValue molfile = root.value(QStringLiteral("molfile"));
    if (!molfile.isString() || molfile.toString().isEmpty()) {
        error = QStringLiteral("it holds no \"molfile\"");
        return std::nullopt;
    }
    project.molfile = ToCString(molfile.toString());
    std::optional<MethodCatalog> methods =
        MethodCatalog::FromJson(root.value(QStringLiteral("methods")).toArray(), error);
    if (!methods) {
        return std::nullopt;
    }
    project.methods = std::move(*methods);
    if (!GroupsFromJson(root.value(QStringLiteral("groups")), project.groups, error)) {
        return std::nullopt;
    }
    const QJsonValue numbers = root.value(QStringLiteral("userNumbers"));
    if (!numbers.isUndefined() && !ReadIntList(numbers, project.userNumbers)) {
        error = QStringLiteral("\"userNumbers\" is not a list of integers");
        return std::nullopt;
    }
    return project;
}

std::unique_ptr<StudioMolecule> LoadProjectFile(const QString& path, QString& title,
                                                QString& error) {
    QString detail;
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxProjectFileBytes, detail);
    if (!bytes) {
        error = QStringLiteral("Cannot read %1: %2").arg(path, detail);
        return nullptr;
    }
    std::optional<ProjectData> project = ProjectFromJson(*bytes, detail);
    std::unique_ptr<StudioMolecule> molecule = project ? RestoreProject(*project, detail) : nullptr;
    if (!molecule) {
        error = QStringLiteral("Cannot open the project %1: %2.").arg(path, detail);
        return nullptr;
    }
    title = project->title;
    return molecule;
}

bool SaveProjectFile(const QString& path, const ProjectData& project, QString& error) {
    const QByteArray json = ProjectToJson(project);
    if (static_cast<std::size_t>(json.size()) > kMaxProjectFileBytes) {
        error = QStringLiteral(
                    "Cannot write %1: the project would be larger than %2, the most "
                    "the studio reads of a project")
                    .arg(path, QLocale::c().formattedDataSize(
                                   static_cast<qint64>(kMaxProjectFileBytes), 0));
        return false;
    }
    return SaveFileAtomically(path, json, error);
}

}  // namespace molstruct::studio
