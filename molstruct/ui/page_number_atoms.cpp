#include "molstruct/ui/page_number_atoms.h"

#include "molstruct/model/molecule.h"
#include "molstruct/resources/resource_ids.h"
#include "molstruct/ui/help_display.h"

namespace molstruct {

CPageNumberAtoms::CPageNumberAtoms(CMolecule* molecule)
    : CPropertyPage(IDD_PAGE_NUMBERATOMS), m_molecule(molecule) {}

CPageNumberAtoms::CPageNumberAtoms() : CPageNumberAtoms(nullptr) {}

CPageNumberAtoms::~CPageNumberAtoms() = default;

void CPageNumberAtoms::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NUMBER_SPIN, m_spinNumber);
    DDX_Control(pDX, IDC_NUMBER_EDIT, m_editNumber);
    DDX_Control(pDX, IDC_NUMBER_RESET, m_btnReset);
    DDX_Control(pDX, IDC_MOLGROUP_CANVAS, m_canvas);
}

BOOL CPageNumberAtoms::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_canvas.m_molecule = m_molecule;
    m_canvas.m_numberMode = true;
    ShowNextNumber();
    return kTrue;
}

void CPageNumberAtoms::ShowNextNumber() {
    CString text;
    text.Format(L"%d", m_canvas.m_nextNumber);
    m_editNumber.SetWindowText(text);
}

void CPageNumberAtoms::OnLButtonDown(UINT flags, CPoint point) {
    CPoint inCanvas = point;
    MapWindowPoints(&m_canvas, &inCanvas, 1);
    CRect client;
    m_canvas.GetClientRect(&client);
    if (PtInRect(client, inCanvas)) {
        m_canvas.OnLButtonDown(flags, inCanvas);
        m_canvas.Invalidate(kTrue);
    }
    ShowNextNumber();
    Default();
}

void CPageNumberAtoms::OnLButtonUp(UINT, CPoint) {
    Default();
}

void CPageNumberAtoms::OnMouseMove(UINT, CPoint) {
    Default();
}

void CPageNumberAtoms::OnReset() {
    m_canvas.ResetNextNumber();
    ShowNextNumber();
}

void CPageNumberAtoms::OnDeltaposSpin(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<NMUPDOWN*>(header);
    if (change != nullptr) {
        m_canvas.StepNextNumber(change->iDelta <= 0);
    }
    ShowNextNumber();
    *result = 0;
}

LRESULT CPageNumberAtoms::OnCommandHelp(WPARAM, LPARAM) {
    ShowUserManualHelp(kHelpContext);
    return kTrue;
}

const MessageMap* CPageNumberAtoms::GetMessageMap() const {
    return GetThisMessageMap();
}

const MessageMap* CPageNumberAtoms::GetThisMessageMap() {
    using P = CPageNumberAtoms;
    static constexpr MessageMapEntry entries[] = {
        MapMessage<&P::OnLButtonDown>(WM_LBUTTONDOWN),
        MapMessage<&P::OnLButtonUp>(WM_LBUTTONUP),
        MapMessage<&P::OnMouseMove>(WM_MOUSEMOVE),
        MapCommand<&P::OnReset>(IDC_NUMBER_RESET),
        MapNotify<&P::OnDeltaposSpin>(UDN_DELTAPOS, IDC_NUMBER_SPIN),
        MapMessage<&P::OnCommandHelp>(WM_COMMANDHELP),
    };
    static constexpr MessageMap map{&CPropertyPage::GetThisMessageMap, entries};
    return &map;
}

const CRuntimeClass* CPageNumberAtoms::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* CPageNumberAtoms::GetThisClass() {
    static constexpr CRuntimeClass record =
        MakeDynamicRuntimeClass<CPageNumberAtoms, CPropertyPage>("CPageNumberAtoms");
    return &record;
}

}  // namespace molstruct
