#include "studio_molecule.h"

#include <string>

#include "group_detection.h"

namespace molstruct::studio {

StudioMolecule::StudioMolecule(MethodCatalog catalog) : m_catalog(std::move(catalog)) {
    registerMethods();
}

void StudioMolecule::getFunctionalGroups(int method, Array<CString>& names, bool showAll) {
    const QStringList candidates =
        WithFirst(DetectedLabelOfSelection(*this), m_catalog.CandidatesFor(method, showAll));
    for (const QString& name : candidates) {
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

QString CountOf(qsizetype count, const QString& one, const QString& several) {
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : several);
}

}  // namespace molstruct::studio
