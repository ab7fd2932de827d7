#include "record_items.h"

#include <string>

#include "molstruct/groups/group_items.h"
#include "studio_molecule.h"

namespace molstruct::studio {

void WriteGroupItemsOf(CMolecule& molecule, std::vector<io::DataItem>& items) {
    WriteGroupItems(molecule, items);
}

QStringList ReadGroupItemsInto(const std::vector<io::DataItem>& items, CMolecule& molecule) {
    QStringList problems;
    for (const std::string& problem : ReadGroupItems(items, molecule)) {
        problems.append(QString::fromStdString(problem));
    }
    return problems;
}

// A group line has the method, its name, the group's number, name, colour and atoms, separated
// by tabs; a method without groups has a line of two fields, and the first line is the version.
int StoredGroupCount(const std::vector<io::DataItem>& items) {
    const CString* value = io::FindDataItem(items, CString(kGroupsItemName));
    if (value == nullptr) {
        return 0;
    }
    const QStringList lines = ToQString(*value).split(QLatin1Char('\n'));
    int count = 0;
    for (qsizetype line = 1; line < lines.size(); ++line) {
        count += lines[line].count(QLatin1Char('\t')) >= 3 ? 1 : 0;
    }
    return count;
}

}  // namespace molstruct::studio
