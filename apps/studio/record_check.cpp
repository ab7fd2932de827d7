#include "record_check.h"

#include <QObject>

#include "molstruct/model/molfile_validation.h"
#include "studio_molecule.h"

namespace molstruct::studio {

RecordCheck CheckMolfileText(const CString& text) {
    RecordCheck check;
    for (const MolfileProblem& problem : ValidateMolfile(text.View())) {
        QStringList& list =
            problem.severity == MolfileProblem::Severity::kError ? check.errors : check.warnings;
        list.append(ToQString(problem.message));
    }
    return check;
}

RecordCheck CheckMolecule(CMolecule& molecule) {
    return CheckMolfileText(molecule.GetMolfileString());
}

QString CheckSummary(const RecordCheck& check) {
    if (!check.Valid()) {
        const qsizetype others = check.errors.size() - 1 + check.warnings.size();
        QString summary = QObject::tr("Not a valid molfile: %1.").arg(check.errors.constFirst());
        if (others > 0) {
            summary += QObject::tr(" %1 more in the Problems list.")
                           .arg(CountOf(others, QObject::tr("problem"), QObject::tr("problems")));
        }
        return summary;
    }
    if (!check.warnings.isEmpty()) {
        return QObject::tr("Valid, with %1: %2.")
            .arg(CountOf(check.warnings.size(), QObject::tr("warning"), QObject::tr("warnings")),
                 check.warnings.constFirst());
    }
    return {};
}

}  // namespace molstruct::studio
