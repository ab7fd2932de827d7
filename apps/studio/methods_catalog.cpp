#include "methods_catalog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "json_integer.h"
#include "regular_file.h"

namespace molstruct::studio {
namespace {

bool ReadCandidates(const QJsonValue& value, QStringList& candidates) {
    if (value.isUndefined()) {
        return true;
    }
    if (!value.isArray()) {
        return false;
    }
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString() || item.toString().trimmed().isEmpty()) {
            return false;
        }
        candidates.append(item.toString());
    }
    return true;
}

std::optional<MethodDefinition> ReadMethod(const QJsonValue& value, int position, QString& error) {
    const QString where = QStringLiteral("method %1").arg(position + 1);
    if (!value.isObject()) {
        error = where + QStringLiteral(" is not an object");
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    MethodDefinition method;
    if (!ReadJsonInt(object.value(QStringLiteral("id")), method.id)) {
        error = where + QStringLiteral(" has no integer \"id\"");
        return std::nullopt;
    }
    method.name = object.value(QStringLiteral("name")).toString();
    if (method.name.trimmed().isEmpty()) {
        error = where + QStringLiteral(" has no \"name\"");
        return std::nullopt;
    }
    if (!ReadCandidates(object.value(QStringLiteral("candidates")), method.candidates)) {
        error = where + QStringLiteral(" has a \"candidates\" entry that is not a list of names");
        return std::nullopt;
    }
    const QJsonValue checkFit = object.value(QStringLiteral("checkFit"));
    if (!checkFit.isUndefined() && !checkFit.isBool()) {
        error = where + QStringLiteral(" has a \"checkFit\" entry that is not true or false");
        return std::nullopt;
    }
    method.checkFit = checkFit.toBool(false);
    return method;
}

void AppendUnique(QStringList& names, QSet<QString>& seen, const QStringList& more) {
    for (const QString& name : more) {
        if (!seen.contains(name)) {
            seen.insert(name);
            names.append(name);
        }
    }
}

}  // namespace

MethodCatalog::MethodCatalog(std::vector<MethodDefinition> methods)
    : m_methods(std::move(methods)) {}

std::optional<MethodCatalog> MethodCatalog::Load(const QString& path, QString& error) {
    QString reason;
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxMethodsFileBytes, reason);
    if (!bytes) {
        error = QStringLiteral("Cannot read the methods file %1: %2").arg(path, reason);
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        error = QStringLiteral("The methods file %1 is not a JSON object: %2")
                    .arg(path, parseError.errorString());
        return std::nullopt;
    }
    const QJsonValue methods = document.object().value(QStringLiteral("methods"));
    if (!methods.isArray()) {
        error = QStringLiteral("The methods file %1 has no \"methods\" list").arg(path);
        return std::nullopt;
    }
    QString detail;
    std::optional<MethodCatalog> catalog = FromJson(methods.toArray(), detail);
    if (!catalog) {
        error = QStringLiteral("The methods file %1 is not valid: %2").arg(path, detail);
    }
    return catalog;
}

std::optional<MethodCatalog> MethodCatalog::FromJson(const QJsonArray& methods, QString& error) {
    std::vector<MethodDefinition> read;
    QSet<int> ids;
    for (int i = 0; i < methods.size(); ++i) {
        std::optional<MethodDefinition> method = ReadMethod(methods.at(i), i, error);
        if (!method) {
            return std::nullopt;
        }
        if (ids.contains(method->id)) {
            error = QStringLiteral("method id %1 is given twice").arg(method->id);
            return std::nullopt;
        }
        ids.insert(method->id);
        read.push_back(std::move(*method));
    }
    return MethodCatalog(std::move(read));
}

QJsonArray MethodCatalog::ToJson() const {
    QJsonArray methods;
    for (const MethodDefinition& method : m_methods) {
        QJsonObject object;
        object.insert(QStringLiteral("id"), method.id);
        object.insert(QStringLiteral("name"), method.name);
        object.insert(QStringLiteral("candidates"), QJsonArray::fromStringList(method.candidates));
        if (method.checkFit) {
            object.insert(QStringLiteral("checkFit"), true);
        }
        methods.append(object);
    }
    return methods;
}

const MethodDefinition* MethodCatalog::Find(int id) const {
    for (const MethodDefinition& method : m_methods) {
        if (method.id == id) {
            return &method;
        }
    }
    return nullptr;
}

QStringList MethodCatalog::CandidatesFor(int id, bool showAll) const {
    QStringList names;
    QSet<QString> seen;
    if (const MethodDefinition* own = Find(id)) {
        AppendUnique(names, seen, own->candidates);
    }
    if (showAll) {
        for (const MethodDefinition& method : m_methods) {
            AppendUnique(names, seen, method.candidates);
        }
    }
    return names;
}

MethodCatalog MethodCatalog::MergedWith(const MethodCatalog& other) const {
    std::vector<MethodDefinition> merged = m_methods;
    for (const MethodDefinition& method : other.m_methods) {
        if (!Find(method.id)) {
            merged.push_back(method);
        }
    }
    return MethodCatalog(std::move(merged));
}

}  // namespace molstruct::studio
