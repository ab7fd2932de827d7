#pragma once

#include <QString>
#include <vector>

#include "molstruct/io/data_items.h"
#include "molstruct/platform/cstring.h"

namespace molstruct::studio {

// One structure of a molfile or an SD file: its molfile text (up to and including the end line
// "M  END"), the title (its name line) by which a user picks it, and the data items that follow
// the molfile text in an SD file, in file order.
struct MolfileRecord {
    QString title;
    CString text;
    std::vector<io::DataItem> items;
};

}  // namespace molstruct::studio
