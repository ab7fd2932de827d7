#pragma once

#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/wnd.h"

namespace molstruct {

// A tab control. Without tabs, which is how the dialogs use it, it is a frame around the
// controls it surrounds and takes no mouse input.
class MOLSTRUCT_UI_API CTabCtrl : public CWnd {
  public:
    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass* GetThisClass();
    int GetItemCount() const { return 0; }
};

}  // namespace molstruct
