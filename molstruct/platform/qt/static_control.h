#pragma once

#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/wnd.h"

namespace molstruct {

// A static control. It takes no mouse input: the mouse messages over it go to its container.
class MOLSTRUCT_UI_API CStatic : public CWnd {
  public:
    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass* GetThisClass();
    void SetWindowText(const wchar_t* text) override;
    CString GetWindowText() const override;

  protected:
    void OnAttached() override;
};

}  // namespace molstruct
