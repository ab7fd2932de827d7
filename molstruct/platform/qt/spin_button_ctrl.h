#pragma once

#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/wnd.h"

namespace molstruct {

// An up-down control. Each arrow click (or up and down key) sends WM_NOTIFY with UDN_DELTAPOS
// and an NMUPDOWN to the parent dialog; a result of 0 lets the position change.
class MOLSTRUCT_UI_API CSpinButtonCtrl : public CWnd {
  public:
    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass* GetThisClass();
    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int position);
    int GetPos() const;
};

}  // namespace molstruct
