#include "record_items.h"

namespace molstruct::studio {

void WriteGroupItemsOf(CMolecule&, std::vector<io::DataItem>&) {}

QStringList ReadGroupItemsInto(const std::vector<io::DataItem>&, CMolecule&) {
    return {};
}

int StoredGroupCount(const std::vector<io::DataItem>&) {
    return 0;
}

}  // namespace molstruct::studio
