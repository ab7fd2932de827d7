#pragma once

#include <QStringList>
#include <vector>

#include "molstruct/io/data_items.h"
#include "molstruct/model/molecule.h"

namespace molstruct::studio {

// How a record of an SD file carries its methods, groups and user numbers: in data items of
// their own beside the record's other items.

// Sets the group items of items to the molecule's methods, groups and user numbers; every other
// item keeps its place and value.
void WriteGroupItemsOf(CMolecule& molecule, std::vector<io::DataItem>& items);

// Adds the methods, groups and numbers the items hold to the molecule; what could not be taken,
// one problem a line.
QStringList ReadGroupItemsInto(const std::vector<io::DataItem>& items, CMolecule& molecule);

// The number of groups the items hold, counted from their text without reading the structure.
int StoredGroupCount(const std::vector<io::DataItem>& items);

}  // namespace molstruct::studio
