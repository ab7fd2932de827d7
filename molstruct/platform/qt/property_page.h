#pragma once

#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/dialog.h"

namespace molstruct {

class CPropertySheet;

// A page of a property sheet, built from a dialog template whose caption is the tab's text.
// The sheet creates the page's window when the page is first shown, and calls OnOK or
// OnCancel of the pages that have been shown when it closes.
class MOLSTRUCT_UI_API CPropertyPage : public CDialog {
  public:
    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass* GetThisClass();
    explicit CPropertyPage(UINT templateId);
    ~CPropertyPage() override;

    // The template's caption, or empty when the template is not registered.
    CString GetCaption() const;
    // The page becomes the visible page, or stops being it (FALSE keeps it).
    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    // The sheet closes with OK or Cancel; the page itself closes nothing.
    void OnOK() override;
    void OnCancel() override;

    // Creates the page's window inside parent (the sheet's page area) and runs OnInitDialog.
    bool CreatePage(QWidget* parent);
};

}  // namespace molstruct
