#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "molstruct/groups/functional_group_finder.h"
#include "molstruct/model/molecule.h"

namespace molstruct::studio {

// The text a detected group is filed under: its name, or its type text when it has none.
QString DetectedGroupLabel(const FunctionalGroup& group);

// The atoms of the molecule that are selected, ascending.
std::vector<int> SelectedAtoms(CMolecule& molecule);

// The label of the detected group whose atoms, alone or together with their environment, are
// exactly the selected atoms; empty when the selection is no detected group.
QString DetectedLabelOfSelection(CMolecule& molecule);

// names with first in front, each name once; names unchanged when first is empty.
QStringList WithFirst(const QString& first, QStringList names);

// The name of a method of the molecule; empty when it has no such method.
QString MethodName(CMolecule& molecule, int method);

// Adds the detected groups of the molecule to a method it has, after the groups the method
// already holds; the number of groups added.
int DetectGroupsIntoMethod(CMolecule& molecule, int method);

}  // namespace molstruct::studio
