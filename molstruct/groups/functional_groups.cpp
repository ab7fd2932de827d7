#include <vector>

#include "molstruct/containers/bounds_message.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/color.h"
#include "molstruct/platform/message.h"

namespace molstruct {
namespace {

struct GroupColor {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};

// A new group takes row (index mod 10).
constexpr GroupColor kGroupColors[10] = {
    {255, 0, 128}, {0, 0, 255},   {0, 255, 0},   {255, 128, 0}, {255, 0, 255},
    {0, 128, 255}, {0, 255, 128}, {0, 128, 128}, {128, 128, 0}, {128, 255, 0},
};

COLORREF ColorForIndex(int index) {
    const GroupColor& row = kGroupColors[index % 10];
    return RGB(row.red, row.green, row.blue);
}

// One more than the largest key ever used in the table, removed ones included; 0 when none.
int NextGroupIndex(const Hash<int, CAtomGroup>& groups) {
    int maxKey = 0;
    return groups.GetMaxKey(maxKey) ? maxKey + 1 : 0;
}

CAtomGroup& CreateGroup(Hash<int, CAtomGroup>& groups, const CString& name) {
    const int index = NextGroupIndex(groups);
    CAtomGroup& group = groups[index];
    group.m_name = name;
    group.m_color = ColorForIndex(index);
    return group;
}

const wchar_t* const kUnconnectedAtoms = L"You have chosen unconnected atoms";

}  // namespace

void CMolecule::getFunctionalGroups(int method, Array<CString>& names, bool showAll) {
    names.Add(CString(L"you"));
    names.Add(CString(L"need to"));
    names.Add(CString(L"implement"));
    names.Add(CString(L"this"));
    names.Add(CString(L"function,"));
    if (showAll) {
        names.Add(CString(L"show all"));
    }
}

void CMolecule::AddNewMethod(int id, CString name) {
    m_methodNames[id] = name;
}

int CMolecule::GetNumMethods() {
    return m_methodNames.GetCount();
}

// A position outside the method list tells the user and gives -1, the id of no method.
int CMolecule::GetMethodIdAt(int position) {
    if (position < 0 || position >= m_methodNames.GetCount()) {
        ReportOutOfBounds();
        return -1;
    }
    return m_methodNames.GetKeyAt(position);
}

CString CMolecule::GetMethodNameAt(int position) {
    if (position < 0 || position >= m_methodNames.GetCount()) {
        ReportOutOfBounds();
        return CString();
    }
    return m_methodNames.GetValueAt(position);
}

void CMolecule::SetFunctionalGroup(const CString& name) {
    if (!selectedAtomsAreConnected()) {
        AfxMessageBox(CString(kUnconnectedAtoms), MB_OK);
        return;
    }
    CAtomGroup& group = CreateGroup(m_methodGroups[m_currentMethod], name);
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        if (m_atoms.GetAt(i).IsSelected()) {
            group.m_atomIndices.Add(i);
        }
    }
}

void CMolecule::SetAtomsForFuncGroup(int method, const CString& name, const Array<int>& atoms) {
    CreateGroup(m_methodGroups[method], name).m_atomIndices = atoms;
}

// A position outside the method's groups tells the user and leaves the output empty.
void CMolecule::GetAtomsForFuncGroup(int method, int position, Array<int>& atoms) {
    Hash<int, CAtomGroup>& groups = m_methodGroups[method];
    if (position < 0 || position >= groups.GetCount()) {
        ReportOutOfBounds();
        atoms.RemoveAll();
        return;
    }
    atoms = groups.GetValueAt(position).m_atomIndices;
}

void CMolecule::GetFuncGroupsForMethod(int method, Array<CString>& names) {
    Hash<int, CAtomGroup>& groups = m_methodGroups[method];
    for (int p = 0; p < groups.GetCount(); ++p) {
        names.Add(groups.GetValueAt(p).m_name);
    }
}

void CMolecule::GetFunctionalGroups(Array<CString>& names) {
    if (!selectedAtomsAreConnected()) {
        AfxMessageBox(CString(kUnconnectedAtoms), MB_OK);
        return;
    }
    getFunctionalGroups(m_currentMethod, names, m_showAllGroups);
}

// Removes every group of the current method whose atoms are all selected. An atom index
// outside the atom list names no atom and so is never selected.
void CMolecule::DeleteSelectedGroup() {
    Hash<int, CAtomGroup>& groups = m_methodGroups[m_currentMethod];
    const int atomCount = m_atoms.GetCount();
    Array<int> positions;
    for (int p = 0; p < groups.GetCount(); ++p) {
        const Array<int>& indices = groups.GetValueAt(p).m_atomIndices;
        bool allSelected = true;
        for (int i = 0; i < indices.GetSize(); ++i) {
            const int index = indices[i];
            const bool selected =
                index >= 0 && index < atomCount && m_atoms.GetAt(index).IsSelected();
            allSelected = allSelected && selected;
        }
        if (allSelected) {
            positions.Add(p);
        }
    }
    groups.RemoveAt(positions);
}

void CMolecule::SelectGroupByPoint(CPoint point) {
    for (int i = 0; i < m_atoms.GetCount(); ++i) {
        SetAtomSelection(i, false);
    }
    Hash<int, CAtomGroup>& groups = m_methodGroups[m_currentMethod];
    const int groupCount = groups.GetCount();
    for (int p = 0; p < groupCount; ++p) {
        const Array<int> indices = groups.GetValueAt(p).m_atomIndices;
        CRect rect(0, 0, 0, 0);
        getRectForAtoms(rect, indices);
        rect.NormalizeRect();
        if (PtInRect(rect, point)) {
            SetAtomSelection(indices, true);
            return;
        }
    }
}

bool CMolecule::AreSelectedAtomsAvailable() {
    const int atomCount = m_atoms.GetCount();
    std::vector<char> inGroup(static_cast<std::size_t>(atomCount), 0);
    Hash<int, CAtomGroup>& groups = m_methodGroups[m_currentMethod];
    for (int p = 0; p < groups.GetCount(); ++p) {
        const Array<int>& indices = groups.GetValueAt(p).m_atomIndices;
        for (int i = 0; i < indices.GetSize(); ++i) {
            const int index = indices[i];
            if (index >= 0 && index < atomCount) {
                inGroup[static_cast<std::size_t>(index)] = 1;
            }
        }
    }
    bool available = true;
    for (int i = 0; i < atomCount; ++i) {
        if (m_atoms.GetAt(i).IsSelected() && inGroup[static_cast<std::size_t>(i)] != 0) {
            available = false;
        }
    }
    return available;
}

// Visits every group of the current method and every atom index in it; writes nothing.
void CMolecule::_print_debug() {
    Hash<int, CAtomGroup>& groups = m_methodGroups[m_currentMethod];
    for (int p = 0; p < groups.GetCount(); ++p) {
        const Array<int>& indices = groups.GetValueAt(p).m_atomIndices;
        for (int i = 0; i < indices.GetSize(); ++i) {
            static_cast<void>(indices[i]);
        }
    }
}

}  // namespace molstruct
