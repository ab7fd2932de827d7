/*
 * Hosts the functional-group dialog: it owns the controls, bitmaps and timer, and turns window
 * messages into calls on a FuncGroupScreen, which holds the rules. Screen() builds that object
 * afresh for a call from references to the members here, so state that must outlast the call lives
 * in the dialog. DoDataExchange has to bind the controls before Open uses them; from then on the
 * timer drives the button states until OnDestroy stops it. OK and Cancel both reset the molecule's
 * method and selection before closing.
 */
#include "molstruct/ui/dialog_mol_group.h"

#include "molstruct/model/molecule.h"
#include "molstruct/resources/resource_ids.h"
#include "molstruct/ui/dialog_group_and_number.h"
#include "molstruct/ui/func_group_screen.h"

namespace molstruct {

CDialogMolGroup::CDialogMolGroup(CMolecule& molecule, CWnd*) : CDialog(IDD_MOLGROUP, nullptr) {
    Initialize(&molecule);
}

// Leaves m_molecule null; call Initialize before DoModal to give the dialog and its lists a
// molecule.
CDialogMolGroup::CDialogMolGroup(CWnd* parent) : CDialog(IDD_MOLGROUP, parent) {}

CDialogMolGroup::~CDialogMolGroup() {
    // The bitmaps are freed with the dialog object, not in OnDestroy, so they outlast the radio
    // buttons that show them.
    m_bmpSelRect.DeleteObject();
    m_bmpSelFree.DeleteObject();
}

void CDialogMolGroup::Initialize(CMolecule* molecule) {
    // The lists keep their own molecule pointers, so the three must change together. The canvas
    // gets its pointer later, in Open.
    m_molecule = molecule;
    m_listMethods.SetMolecule(molecule);
    m_listGroups.SetMolecule(molecule);
}

FuncGroupScreen CDialogMolGroup::Screen() {
    // The molecule pointer is copied, but m_lastMethod goes in by reference: Tick writes the new
    // method there, and the next temporary screen finds it again.
    return FuncGroupScreen({*this, m_molecule, m_lastMethod, m_bmpSelRect, m_bmpSelFree,
                            m_checkShowAll, m_radioSelRect, m_radioSelFree, m_btnSetGroup,
                            m_btnGetGroups, m_btnDelete, m_listMethods, m_listGroups, m_canvas});
}

void CDialogMolGroup::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MOLGROUP_TAB, m_tab);
    DDX_Control(pDX, IDC_MOLGROUP_CHECKALL, m_checkShowAll);
    DDX_Control(pDX, IDC_MOLGROUP_SELRECT, m_radioSelRect);
    DDX_Control(pDX, IDC_MOLGROUP_SELFREE, m_radioSelFree);
    DDX_Control(pDX, IDC_MOLGROUP_SETFUNCGROUP, m_btnSetGroup);
    DDX_Control(pDX, IDC_MOLGROUP_GETFUNCGROUPS, m_btnGetGroups);
    DDX_Control(pDX, IDC_MOLGROUP_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_MOLGROUP_LISTMETHODS, m_listMethods);
    DDX_Control(pDX, IDC_MOLGROUP_LISTGROUPS, m_listGroups);
    DDX_Control(pDX, IDC_MOLGROUP_CANVAS, m_canvas);
}

BOOL CDialogMolGroup::OnInitDialog() {
    // The base call comes first because it runs DoDataExchange, which attaches the control members
    // that Open fills and configures.
    CDialog::OnInitDialog();
    SetTimer(kTimerId, kTimerPeriod, nullptr);
    Screen().Open();
    return kTrue;
}

void CDialogMolGroup::OnTimer(UINT_PTR id) {
    // Timers with another id belong to the base class and must still reach it.
    if (id != kTimerId) {
        CDialog::OnTimer(id);
        return;
    }
    Screen().Tick();
}

void CDialogMolGroup::OnDestroy() {
    // Stops the polling while the window still exists, as the timer is tied to its handle.
    KillTimer(kTimerId);
    CDialog::OnDestroy();
}

void CDialogMolGroup::UpdateDeleteButton() {
    Screen().UpdateDeleteButton();
}
void CDialogMolGroup::UpdateGetFuncGroupsButton() {
    Screen().UpdateGetFuncGroupsButton();
}
void CDialogMolGroup::UpdateSetFuncGroupButton() {
    Screen().UpdateSetFuncGroupButton();
}
void CDialogMolGroup::UpdateSelectButtons() {
    Screen().UpdateSelectButtons();
}

void CDialogMolGroup::OnLButtonDown(UINT flags, CPoint point) {
    // The screen handles the press first, then Default passes the message on to the normal window
    // handling. The move and release handlers keep the same order.
    Screen().MouseDown(flags, point);
    Default();
}

void CDialogMolGroup::OnMouseMove(UINT flags, CPoint point) {
    Screen().MouseMove(flags, point);
    Default();
}

void CDialogMolGroup::OnLButtonUp(UINT flags, CPoint point) {
    Screen().MouseUp(flags, point);
    Default();
}

void CDialogMolGroup::OnMolgroupGetfuncgroups() {
    Screen().GetGroups();
}
void CDialogMolGroup::OnMolgroupSetfuncgroup() {
    Screen().SetGroup();
}
void CDialogMolGroup::OnMolgroupSelfree() {
    Screen().SelectFreeHand(true);
}
void CDialogMolGroup::OnMolgroupSelrect() {
    Screen().SelectFreeHand(false);
}
void CDialogMolGroup::OnMolgroupDelete() {
    Screen().DeleteGroups();
}
void CDialogMolGroup::OnMolgroupCheckAll() {
    Screen().ShowAllChanged();
}

void CDialogMolGroup::OnButtonTest() {
    // The sheet works on the same molecule pointer, so groups set there are changes to this
    // dialog's molecule too.
    CDialogGroupAndNumber sheet(L"Hello", m_molecule, true, true, nullptr, 0);
    sheet.DoModal();
}

void CDialogMolGroup::OnOK() {
    Screen().Close();
    CDialog::OnOK();
}

void CDialogMolGroup::OnCancel() {
    // Cancel clears the method and the selection just as OK does; groups already set or deleted
    // stay as they are.
    Screen().Close();
    CDialog::OnCancel();
}

const MessageMap* CDialogMolGroup::GetMessageMap() const {
    return GetThisMessageMap();
}

const MessageMap* CDialogMolGroup::GetThisMessageMap() {
    using D = CDialogMolGroup;
    static constexpr MessageMapEntry entries[] = {
        MapMessage<&D::OnLButtonDown>(WM_LBUTTONDOWN),
        MapMessage<&D::OnLButtonUp>(WM_LBUTTONUP),
        MapMessage<&D::OnMouseMove>(WM_MOUSEMOVE),
        MapCommand<&D::OnMolgroupGetfuncgroups>(IDC_MOLGROUP_GETFUNCGROUPS),
        MapMessage<&D::OnTimer>(WM_TIMER),
        MapMessage<&D::OnDestroy>(WM_DESTROY),
        MapCommand<&D::OnMolgroupSetfuncgroup>(IDC_MOLGROUP_SETFUNCGROUP),
        MapCommand<&D::OnMolgroupSelfree>(IDC_MOLGROUP_SELFREE),
        MapCommand<&D::OnMolgroupSelrect>(IDC_MOLGROUP_SELRECT),
        MapCommand<&D::OnMolgroupDelete>(IDC_MOLGROUP_DELETE),
        MapCommand<&D::OnMolgroupCheckAll>(IDC_MOLGROUP_CHECKALL),
        MapCommand<&D::OnButtonTest>(IDC_MOLGROUP_TEST),
    };
    static constexpr MessageMap map{&CDialog::GetThisMessageMap, entries};
    return &map;
}

const CRuntimeClass* CDialogMolGroup::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* CDialogMolGroup::GetThisClass() {
    static constexpr CRuntimeClass record =
        MakeRuntimeClass<CDialogMolGroup, CDialog>("CDialogMolGroup");
    return &record;
}

}  // namespace molstruct
