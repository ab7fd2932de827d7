#pragma once

#include <QString>

#include "molstruct/platform/cstring.h"

namespace molstruct::studio {

// One structure of a molfile or an SD file: its molfile text (up to and including the end line
// "M  END"; an SD record's data items are left out) and the title (its name line) by which a
// user picks it.
struct MolfileRecord {
    QString title;
    CString text;
};

}  // namespace molstruct::studio
