#pragma once

#include <QString>
#include <QStringList>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/cstring.h"

namespace molstruct::studio {

// What the molfile check found in the text a structure was read from: errors make the record
// invalid, warnings name what readers still accept. Each entry is a sentence naming its line.
struct RecordCheck {
    QStringList errors;
    QStringList warnings;

    bool Valid() const { return errors.isEmpty(); }
    bool Clean() const { return errors.isEmpty() && warnings.isEmpty(); }
};

RecordCheck CheckMolfileText(const CString& text);
// The check of the text the molecule was read from.
RecordCheck CheckMolecule(CMolecule& molecule);

// One line for the status bar: the first error and how many more problems there are, or the
// warnings; empty for a clean record.
QString CheckSummary(const RecordCheck& check);

}  // namespace molstruct::studio
