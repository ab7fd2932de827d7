#include "molstruct/ui/page_func_group.h"

#include "molstruct/model/molecule.h"
#include "molstruct/resources/resource_ids.h"
#include "molstruct/ui/func_group_screen.h"
#include "molstruct/ui/help_display.h"

namespace molstruct {

CPageFuncGroup::CPageFuncGroup(CMolecule* molecule)
    : CPropertyPage(IDD_PAGE_FUNCGROUP), m_molecule(molecule) {
    m_listMethods.SetMolecule(molecule);
    m_listGroups.SetMolecule(molecule);
}

CPageFuncGroup::CPageFuncGroup() : CPageFuncGroup(nullptr) {}

CPageFuncGroup::~CPageFuncGroup() {
    m_bmpSelRect.DeleteObject();
    m_bmpSelFree.DeleteObject();
}

FuncGroupScreen CPageFuncGroup::Screen() {
    return FuncGroupScreen({*this, m_molecule, m_lastMethod, m_bmpSelRect, m_bmpSelFree,
                            m_checkShowAll, m_radioSelRect, m_radioSelFree, m_btnSetGroup,
                            m_btnGetGroups, m_btnDelete, m_listMethods, m_listGroups, m_canvas});
}

void CPageFuncGroup::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MOLGROUP_SETFUNCGROUP, m_btnSetGroup);
    DDX_Control(pDX, IDC_MOLGROUP_LISTMETHODS, m_listMethods);
    DDX_Control(pDX, IDC_MOLGROUP_GETFUNCGROUPS, m_btnGetGroups);
    DDX_Control(pDX, IDC_MOLGROUP_LISTGROUPS, m_listGroups);
    DDX_Control(pDX, IDC_MOLGROUP_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_MOLGROUP_CHECKALL, m_checkShowAll);
    DDX_Control(pDX, IDC_MOLGROUP_CANVAS, m_canvas);
    DDX_Control(pDX, IDC_MOLGROUP_SELRECT, m_radioSelRect);
    DDX_Control(pDX, IDC_MOLGROUP_SELFREE, m_radioSelFree);
}

BOOL CPageFuncGroup::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    SetTimer(kTimerId, kTimerPeriod, nullptr);
    Screen().Open();
    return kTrue;
}

void CPageFuncGroup::OnTimer(UINT_PTR id) {
    if (id == kTimerId) {
        Screen().Tick();
    }
    CPropertyPage::OnTimer(id);
}

void CPageFuncGroup::OnDestroy() {
    KillTimer(kTimerId);
    CPropertyPage::OnDestroy();
}

void CPageFuncGroup::OnLButtonDown(UINT flags, CPoint point) {
    Screen().MouseDown(flags, point);
    Default();
}

void CPageFuncGroup::OnMouseMove(UINT flags, CPoint point) {
    Screen().MouseMove(flags, point);
    Default();
}

void CPageFuncGroup::OnLButtonUp(UINT flags, CPoint point) {
    Screen().MouseUp(flags, point);
    Default();
}

void CPageFuncGroup::OnMolgroupGetfuncgroups() {
    Screen().GetGroups();
}
void CPageFuncGroup::OnMolgroupSetfuncgroup() {
    Screen().SetGroup();
}
void CPageFuncGroup::OnMolgroupSelfree() {
    Screen().SelectFreeHand(true);
}
void CPageFuncGroup::OnMolgroupSelrect() {
    Screen().SelectFreeHand(false);
}
void CPageFuncGroup::OnMolgroupDelete() {
    Screen().DeleteGroups();
}
void CPageFuncGroup::OnMolgroupCheckAll() {
    Screen().ShowAllChanged();
}

LRESULT CPageFuncGroup::OnCommandHelp(WPARAM, LPARAM) {
    ShowUserManualHelp(kHelpContext);
    return kTrue;
}

void CPageFuncGroup::OnOK() {
    Screen().Close();
    CPropertyPage::OnOK();
}

void CPageFuncGroup::OnCancel() {
    Screen().Close();
    CPropertyPage::OnCancel();
}

const MessageMap* CPageFuncGroup::GetMessageMap() const {
    return GetThisMessageMap();
}

const MessageMap* CPageFuncGroup::GetThisMessageMap() {
    using P = CPageFuncGroup;
    static constexpr MessageMapEntry entries[] = {
        MapMessage<&P::OnLButtonDown>(WM_LBUTTONDOWN),
        MapMessage<&P::OnLButtonUp>(WM_LBUTTONUP),
        MapMessage<&P::OnMouseMove>(WM_MOUSEMOVE),
        MapCommand<&P::OnMolgroupGetfuncgroups>(IDC_MOLGROUP_GETFUNCGROUPS),
        MapMessage<&P::OnTimer>(WM_TIMER),
        MapMessage<&P::OnDestroy>(WM_DESTROY),
        MapCommand<&P::OnMolgroupSetfuncgroup>(IDC_MOLGROUP_SETFUNCGROUP),
        MapCommand<&P::OnMolgroupSelfree>(IDC_MOLGROUP_SELFREE),
        MapCommand<&P::OnMolgroupSelrect>(IDC_MOLGROUP_SELRECT),
        MapCommand<&P::OnMolgroupDelete>(IDC_MOLGROUP_DELETE),
        MapCommand<&P::OnMolgroupCheckAll>(IDC_MOLGROUP_CHECKALL),
        MapMessage<&P::OnCommandHelp>(WM_COMMANDHELP),
    };
    static constexpr MessageMap map{&CPropertyPage::GetThisMessageMap, entries};
    return &map;
}

const CRuntimeClass* CPageFuncGroup::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* CPageFuncGroup::GetThisClass() {
    static constexpr CRuntimeClass record =
        MakeDynamicRuntimeClass<CPageFuncGroup, CPropertyPage>("CPageFuncGroup");
    return &record;
}

}  // namespace molstruct
