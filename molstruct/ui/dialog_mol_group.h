#pragma once

#include "molstruct/platform/export.h"
#include "molstruct/platform/gdi_objects.h"
#include "molstruct/platform/qt/button.h"
#include "molstruct/platform/qt/dialog.h"
#include "molstruct/platform/qt/tab_ctrl.h"
#include "molstruct/ui/list_func_groups.h"
#include "molstruct/ui/list_method.h"
#include "molstruct/ui/mol_group_canvas.h"

namespace molstruct {

class CMolecule;
class FuncGroupScreen;

// The modal dialog in which a user defines the functional groups of a molecule: pick a
// method, select atoms on the structure, get the candidate names, choose one and set the
// group; or select a group's atoms and delete it. It edits the caller's molecule in place;
// nothing is undone when it closes.
class MOLSTRUCT_UI_API CDialogMolGroup : public CDialog {
  public:
    // The second argument is not used: the dialog has no parent window.
    CDialogMolGroup(CMolecule& molecule, CWnd* parent);
    explicit CDialogMolGroup(CWnd* parent = nullptr);
    ~CDialogMolGroup() override;

    // Sets the molecule for the dialog and its lists; before the window is created.
    void Initialize(CMolecule* molecule);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    const CRuntimeClass* GetRuntimeClass() const override;
    static const CRuntimeClass* GetThisClass();

    const MessageMap* GetMessageMap() const override;
    static const MessageMap* GetThisMessageMap();

    // The window timer that polls the molecule, every 50 ms.
    static constexpr UINT_PTR kTimerId = 0x2350416A;
    static constexpr UINT kTimerPeriod = 50;

    CMolecule* m_molecule = nullptr;  // not owned
    long m_lastMethod = -1;
    CBitmap m_bmpSelRect;
    CBitmap m_bmpSelFree;
    CTabCtrl m_tab;
    CButton m_checkShowAll;
    CButton m_radioSelRect;
    CButton m_radioSelFree;
    CButton m_btnSetGroup;
    CButton m_btnGetGroups;
    CButton m_btnDelete;
    CListMethod m_listMethods;
    ListFuncGroups m_listGroups;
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
    void OnButtonTest();

    void UpdateDeleteButton();
    void UpdateGetFuncGroupsButton();
    void UpdateSetFuncGroupButton();
    void UpdateSelectButtons();

  private:
    FuncGroupScreen Screen();
};

}  // namespace molstruct
