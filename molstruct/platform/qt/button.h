#pragma once

#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/wnd.h"

namespace molstruct {

class CBitmap;

// A push button, check box or radio button.
class MOLSTRUCT_UI_API CButton : public CWnd {
  public:
    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass* GetThisClass();
    // BST_CHECKED, BST_UNCHECKED or BST_INDETERMINATE.
    int GetCheck() const;
    void SetCheck(int check);
    // Shows the bitmap on the button in place of its text; an empty bitmap removes the image.
    void SetBitmap(const CBitmap& bitmap);
    void SetWindowText(const wchar_t* text) override;
    CString GetWindowText() const override;
};

}  // namespace molstruct
