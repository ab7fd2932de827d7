#pragma once

#include "molstruct/platform/export.h"
#include "molstruct/platform/qt/button.h"
#include "molstruct/platform/qt/edit.h"
#include "molstruct/platform/qt/property_page.h"
#include "molstruct/platform/qt/spin_button_ctrl.h"
#include "molstruct/ui/mol_group_canvas.h"

namespace molstruct {

class CMolecule;

// The numbering page of the group-and-numbering sheet: each press on the structure gives the
// nearest atom the next number, shown in the edit box; the up-down control steps that number
// and Reset sets it back to 1.
class MOLSTRUCT_UI_API CPageNumberAtoms : public CPropertyPage {
  public:
    explicit CPageNumberAtoms(CMolecule* molecule);
    CPageNumberAtoms();
    ~CPageNumberAtoms() override;

    BOOL OnInitDialog() override;

    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass* GetThisClass();

    const MessageMap* GetMessageMap() const override;
    static const MessageMap* GetThisMessageMap();

    static constexpr long kHelpContext = 20018;

    CSpinButtonCtrl m_spinNumber;
    CEdit m_editNumber;
    CButton m_btnReset;
    CMolGroupCanvas m_canvas;
    CMolecule* m_molecule = nullptr;  // not owned

  protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnReset();
    void OnDeltaposSpin(NMHDR* header, LRESULT* result);
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

  private:
    void ShowNextNumber();
};

}  // namespace molstruct
