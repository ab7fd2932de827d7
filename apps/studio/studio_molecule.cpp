#include "studio_molecule.h"

#include <string>

#include <algorithm>

#include "group_detection.h"
#include "group_fit.h"

namespace molstruct::studio {

StudioMolecule::StudioMolecule(MethodCatalog catalog) : m_catalog(std::move(catalog)) {
    registerMethods();
}

void StudioMolecule::getFunctionalGroups(int method, Array<CString>& names, bool showAll) {
    QStringList candidates = m_catalog.CandidatesFor(method, showAll);
    const std::vector<int> selected = SelectedAtoms(*this);
    if (!selected.empty()) {
        // The names that fit the selected atoms first, each list in the catalog's order.
        const GroupFitChecker checker(*this);
        std::stable_partition(candidates.begin(), candidates.end(), [&](const QString& name) {
            return checker.FitOf(name, selected) == GroupFit::Fits;
        });
    }
    candidates = WithFirst(DetectedLabelOfSelection(*this), std::move(candidates));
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
