#pragma once

#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/wnd.h"

namespace molstruct {

// A one-line edit box.
class MOLSTRUCT_UI_API CEdit : public CWnd {
  public:
    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass* GetThisClass();
    void SetWindowText(const wchar_t* text) override;
    CString GetWindowText() const override;
};

}  // namespace molstruct
