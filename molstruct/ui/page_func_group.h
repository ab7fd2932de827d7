#pragma once

#include "molstruct/platform/export.h"
#include "molstruct/platform/gdi_objects.h"
#include "molstruct/platform/qt/button.h"
#include "molstruct/platform/qt/property_page.h"
#include "molstruct/ui/list_func_groups.h"
#include "molstruct/ui/list_method.h"
#include "molstruct/ui/mol_group_canvas.h"

namespace molstruct {

class CMolecule;
class FuncGroupScreen;

// The functional-group page of the group-and-numbering sheet: the functional group dialog's
// rules on a property page, with help.
class MOLSTRUCT_UI_API CPageFuncGroup : public CPropertyPage {
  public:
    explicit CPageFuncGroup(CMolecule* molecule);
    CPageFuncGroup();
    ~CPageFuncGroup() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass* GetThisClass();

    const MessageMap* GetMessageMap() const override;
    static const MessageMap* GetThisMessageMap();

    static constexpr UINT_PTR kTimerId = 0x234FD6C6;
    static constexpr UINT kTimerPeriod = 50;
    static constexpr long kHelpContext = 20019;

    CMolecule* m_molecule = nullptr;  // not owned
    long m_lastMethod = -1;
    CBitmap m_bmpSelRect;
    CBitmap m_bmpSelFree;
    CButton m_btnSetGroup;
    CListMethod m_listMethods;
    CButton m_btnGetGroups;
    ListFuncGroups m_listGroups;
    CButton m_btnDelete;
    CButton m_checkShowAll;
    CButton m_radioSelRect;
    CButton m_radioSelFree;
    CMolGroupCanvas m_canvas;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;

    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnMolgroupGetfuncgroups();
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void OnMolgroupSetfuncgroup();
    void OnMolgroupSelfree();
    void OnMolgroupSelrect();
    void OnMolgroupDelete();
    void OnMolgroupCheckAll();
    LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

  private:
    FuncGroupScreen Screen();
};

}  // namespace molstruct
