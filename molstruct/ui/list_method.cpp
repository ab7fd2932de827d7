#include "molstruct/ui/list_method.h"

#include <cstdint>

#include "molstruct/model/molecule.h"
#include "molstruct/ui/list_headings.h"

namespace molstruct {

CListMethod::CListMethod() = default;

CListMethod::~CListMethod() = default;

void CListMethod::FillList() {
    DeleteAllItems();
    if (m_molecule == nullptr) {
        return;
    }
    DeleteColumn(0);
    InsertColumn(0, kMethodsHeading, LVCFMT_LEFT, kListColumnWidth);
    const int count = m_molecule->GetNumMethods();
    for (int i = 0; i < count; ++i) {
        InsertItem(i, m_molecule->GetMethodNameAt(i));
        // Negative ids keep their value through the unsigned item data.
        SetItemData(
            i, static_cast<DWORD_PTR>(static_cast<std::intptr_t>(m_molecule->GetMethodIdAt(i))));
    }
}

bool CListMethod::HasCurrentMethod() {
    return m_molecule != nullptr && m_molecule->GetCurrentMethod() != -1;
}

void CListMethod::OnLButtonDown(UINT, CPoint point) {
    const int row = HitTest(point);
    const long method =
        row < 0 ? -1L : static_cast<long>(static_cast<std::intptr_t>(GetItemData(row)));
    if (m_molecule != nullptr) {
        m_molecule->SetCurrentMethod(method);
    }
    Default();
}

const MessageMap* CListMethod::GetMessageMap() const {
    return GetThisMessageMap();
}

const MessageMap* CListMethod::GetThisMessageMap() {
    static constexpr MessageMapEntry entries[] = {
        MapMessage<&CListMethod::OnLButtonDown>(WM_LBUTTONDOWN),
    };
    static constexpr MessageMap map{&CListCtrl::GetThisMessageMap, entries};
    return &map;
}

const CRuntimeClass* CListMethod::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* CListMethod::GetThisClass() {
    static constexpr CRuntimeClass record = MakeRuntimeClass<CListMethod, CListCtrl>("CListMethod");
    return &record;
}

}  // namespace molstruct
