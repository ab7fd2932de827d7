#include "group_detection.h"

#include <algorithm>

#include "molstruct/groups/detected_groups.h"
#include "studio_molecule.h"

namespace molstruct::studio {
namespace {

std::vector<int> AtomsWithEnvironment(const FunctionalGroup& group) {
    std::vector<int> atoms;
    atoms.reserve(group.atoms.size() + group.environment.size());
    std::merge(group.atoms.begin(), group.atoms.end(), group.environment.begin(),
               group.environment.end(), std::back_inserter(atoms));
    return atoms;
}

}  // namespace

QString DetectedGroupLabel(const FunctionalGroup& group) {
    return ToQString(group.name.IsEmpty() ? group.type : group.name);
}

std::vector<int> SelectedAtoms(CMolecule& molecule) {
    std::vector<int> selected;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        if (molecule.GetAtomAt(i).IsSelected()) {
            selected.push_back(i);
        }
    }
    return selected;
}

QString DetectedLabelOfSelection(CMolecule& molecule) {
    const std::vector<int> selected = SelectedAtoms(molecule);
    if (selected.empty()) {
        return {};
    }
    for (const FunctionalGroup& group : DetectFunctionalGroups(molecule)) {
        if (group.atoms == selected || AtomsWithEnvironment(group) == selected) {
            return DetectedGroupLabel(group);
        }
    }
    return {};
}

QStringList WithFirst(const QString& first, QStringList names) {
    if (!first.isEmpty()) {
        names.removeAll(first);
        names.prepend(first);
    }
    return names;
}

QString MethodName(CMolecule& molecule, int method) {
    for (int position = 0; position < molecule.GetNumMethods(); ++position) {
        if (molecule.GetMethodIdAt(position) == method) {
            return ToQString(molecule.GetMethodNameAt(position));
        }
    }
    return {};
}

int DetectGroupsIntoMethod(CMolecule& molecule, int method) {
    const std::vector<FunctionalGroup> added =
        FillMethodWithDetectedGroups(molecule, method, ToCString(MethodName(molecule, method)));
    return static_cast<int>(added.size());
}

}  // namespace molstruct::studio
