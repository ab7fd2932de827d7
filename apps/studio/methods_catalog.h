#pragma once

#include <QJsonArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace molstruct::studio {

// One method of functional groups: the id and name registered with a molecule, the group
// names a user may choose from, and whether those are functional classes whose fit to the
// atoms of a group the studio checks.
struct MethodDefinition {
    int id = 0;
    QString name;
    QStringList candidates;
    bool checkFit = false;
};

// The methods a host offers, read from a JSON methods file:
//   { "methods": [ { "id": 1, "name": "...", "candidates": ["...", ...],
//                    "checkFit": true }, ... ] }
// ("checkFit" is optional and false by default)
// Ids are unique 32-bit integers; names are not empty.
class MethodCatalog {
  public:
    MethodCatalog() = default;
    explicit MethodCatalog(std::vector<MethodDefinition> methods);

    // Reads a methods file. On failure returns nothing and error says what is wrong.
    static std::optional<MethodCatalog> Load(const QString& path, QString& error);
    // Reads the "methods" array of a methods file or a project file.
    static std::optional<MethodCatalog> FromJson(const QJsonArray& methods, QString& error);
    QJsonArray ToJson() const;

    const std::vector<MethodDefinition>& Methods() const { return m_methods; }
    bool IsEmpty() const { return m_methods.empty(); }
    const MethodDefinition* Find(int id) const;

    // The candidate names of a method; with showAll, followed by those of every other method,
    // each name once, in catalog order.
    QStringList CandidatesFor(int id, bool showAll) const;

    // This catalog with every method of other whose id it does not have appended.
    MethodCatalog MergedWith(const MethodCatalog& other) const;

  private:
    std::vector<MethodDefinition> m_methods;
};

}  // namespace molstruct::studio
