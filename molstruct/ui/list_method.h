#pragma once

#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/list_ctrl.h"

namespace molstruct {

class CMolecule;

// The list of the molecule's methods in ascending id order; each row carries its method id.
// A click makes the method under the pointer current (none below the last row).
class MOLSTRUCT_UI_API CListMethod : public CListCtrl {
  public:
    CListMethod();
    ~CListMethod() override;

    void SetMolecule(CMolecule* molecule) { m_molecule = molecule; }
    // Rebuilds the rows from the molecule; without one the list is only emptied.
    void FillList();
    bool HasCurrentMethod();
    void OnLButtonDown(UINT flags, CPoint point);

    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass* GetThisClass();

    const MessageMap* GetMessageMap() const override;
    static const MessageMap* GetThisMessageMap();

    CMolecule* m_molecule = nullptr;  // not owned
};

}  // namespace molstruct
