#include "group_snapshots.h"

#include "molstruct/platform/recording_dc.h"
#include "molstruct/render/picture.h"

namespace molstruct::python {
namespace {

// The colours of the method's groups as the drawing shows them: each group draws a disc in its
// colour on each of its atoms, after everything else.
void ReadGroupColors(CMolecule& molecule, int method, std::vector<GroupSnapshot>& groups) {
    const long previous = molecule.GetCurrentMethod();
    molecule.SetCurrentMethod(method);
    CRecordingDC dc;
    const PictureOptions options;
    molecule.DrawSelectionsAndGroups(&dc, DrawingRect(dc, molecule.GetMapMode(), options),
                                     options.background);
    molecule.SetCurrentMethod(previous);
    const std::vector<const DrawRecord*> discs = dc.RecordsOf(DrawKind::Ellipse);
    std::size_t members = 0;
    for (const GroupSnapshot& group : groups) {
        members += group.atoms.size();
    }
    if (members > discs.size()) {
        return;
    }
    std::size_t disc = discs.size() - members;
    for (GroupSnapshot& group : groups) {
        if (!group.atoms.empty()) {
            group.color = discs[disc]->state.brush.lbColor;
        }
        disc += group.atoms.size();
    }
}

}  // namespace

std::vector<GroupSnapshot> GroupsOf(CMolecule& molecule, int method) {
    Array<CString> names;
    molecule.GetFuncGroupsForMethod(method, names);
    std::vector<GroupSnapshot> groups;
    for (int p = 0; p < names.GetSize(); ++p) {
        Array<int> atoms;
        molecule.GetAtomsForFuncGroup(method, p, atoms);
        GroupSnapshot& group = groups.emplace_back();
        group.name = names[p].View();
        for (int k = 0; k < atoms.GetSize(); ++k) {
            group.atoms.push_back(atoms[k]);
        }
    }
    ReadGroupColors(molecule, method, groups);
    return groups;
}

}  // namespace molstruct::python
