#include "studio_molecule.h"

#include <string>

namespace molstruct::studio {

StudioMolecule::StudioMolecule(MethodCatalog catalog) : m_catalog(std::move(catalog)) {
    registerMethods();
}

void StudioMolecule::SetCatalog(MethodCatalog catalog) {
    m_catalog = std::move(catalog);
    registerMethods();
}

void StudioMolecule::getFunctionalGroups(int method, Array<CString>& names, bool showAll) {
    for (const QString& name : m_catalog.CandidatesFor(method, showAll)) {
        names.Add(ToCString(name));
    }
}

void StudioMolecule::registerMethods() {
    for (const MethodDefinition& method : m_catalog.Methods()) {
        AddNewMethod(method.id, ToCString(method.name));
    }
}

CString ToCString(const QString& text) {
    return CString(text.toStdWString());
}

QString ToQString(const CString& text) {
    return QString::fromStdWString(text.Std());
}

}  // namespace molstruct::studio
