#pragma once

#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/list_ctrl.h"

namespace molstruct {

class CMolecule;

// The candidate group names for the current method. A click chooses the name under the
// pointer (none below the last row), which "Set Functional Group" gives the selected atoms.
class MOLSTRUCT_UI_API ListFuncGroups : public CListCtrl {
  public:
    ListFuncGroups();
    ~ListFuncGroups() override;

    void SetMolecule(CMolecule* molecule) { m_molecule = molecule; }
    // Empties the list and sets up its one column.
    void InitColumns();
    // Lists the candidates of the current method when atoms are selected or all groups are
    // shown; the chosen name stays.
    void FillList();
    // Empties the list and forgets the chosen name, unless that is already so.
    void ClearList();
    bool HasSelectedGroup() const { return !m_selectedGroup.IsEmpty(); }
    CString GetSelectedGroup() const { return m_selectedGroup; }
    void OnLButtonDown(UINT flags, CPoint point);

    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass* GetThisClass();

    const MessageMap* GetMessageMap() const override;
    static const MessageMap* GetThisMessageMap();

    bool m_cleared = false;
    CString m_selectedGroup;
    CMolecule* m_molecule = nullptr;  // not owned
};

}  // namespace molstruct
