/*
 * Runs a modal property sheet over one molecule. The constructor just stores the choices; DoModal
 * creates the pages, adds the wanted ones, runs the base class's loop and detaches them again. The
 * message map sends help requests to the base class.
 */
#include "molstruct/ui/dialog_group_and_number.h"

#include "molstruct/ui/page_func_group.h"
#include "molstruct/ui/page_number_atoms.h"

namespace molstruct {

CDialogGroupAndNumber::CDialogGroupAndNumber(const wchar_t* caption, CMolecule* molecule,
                                             bool withGroupsPage, bool withNumberingPage,
                                             CWnd* parent, UINT selectPage)
    : CPropertySheet(caption, parent, selectPage),
      m_molecule(molecule),
      m_withGroupsPage(withGroupsPage),
      m_withNumberingPage(withNumberingPage) {}

CDialogGroupAndNumber::~CDialogGroupAndNumber() = default;

INT_PTR CDialogGroupAndNumber::DoModal() {
    // Must be set before the base DoModal, which creates the sheet from these flags.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // Both pages are built even when just one is added. They live on the stack, which is enough
    // because the sheet is modal.
    CPageFuncGroup groupsPage(m_molecule);
    CPageNumberAtoms numberingPage(m_molecule);
    if (m_withGroupsPage) {
        AddPage(&groupsPage);
    }
    if (m_withNumberingPage) {
        AddPage(&numberingPage);
    }
    const INT_PTR result = CPropertySheet::DoModal();
    // The sheet object outlives the two local pages, so it must let go of their pointers before
    // they are destroyed. This also keeps a second DoModal from adding to the old page list.
    RemoveAllPages();
    return result;
}

LRESULT CDialogGroupAndNumber::OnCommandHelp(WPARAM wParam, LPARAM lParam) {
    return CPropertySheet::OnCommandHelp(wParam, lParam);
}

// The Help button takes the same path as WM_COMMANDHELP, with both parameters zero.
void CDialogGroupAndNumber::OnHelp() {
    OnCommandHelp(0, 0);
}

const MessageMap* CDialogGroupAndNumber::GetMessageMap() const {
    return GetThisMessageMap();
}

const MessageMap* CDialogGroupAndNumber::GetThisMessageMap() {
    using S = CDialogGroupAndNumber;
    static constexpr MessageMapEntry entries[] = {
        MapMessage<&S::OnCommandHelp>(WM_COMMANDHELP),
        MapCommand<&S::OnHelp>(IDHELP),
    };
    static constexpr MessageMap map{&CPropertySheet::GetThisMessageMap, entries};
    return &map;
}

const CRuntimeClass* CDialogGroupAndNumber::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* CDialogGroupAndNumber::GetThisClass() {
    static constexpr CRuntimeClass record =
        MakeRuntimeClass<CDialogGroupAndNumber, CPropertySheet>("CDialogGroupAndNumber");
    return &record;
}

}  // namespace molstruct
