#pragma once

#include <optional>
#include <string>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/color.h"

namespace molstruct::python {

// One functional group of a method as Python sees it: a snapshot, not a view of the molecule.
struct GroupSnapshot {
    std::wstring name;
    std::vector<int> atoms;         // 0-based
    std::optional<COLORREF> color;  // the drawing's colour; none for a group without atoms
};

// The groups of the method, with the colours the library's drawing gives them.
std::vector<GroupSnapshot> GroupsOf(CMolecule& molecule, int method);

}  // namespace molstruct::python
