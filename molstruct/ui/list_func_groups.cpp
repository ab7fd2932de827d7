/*
 * A one-column list of the group names that fit the molecule, remembering the name last clicked.
 * FillList rebuilds the rows, ClearList empties them and forgets the name, and m_cleared lets
 * repeated clearing return at once.
 */
#include "molstruct/ui/list_func_groups.h"

#include "molstruct/containers/array.h"
#include "molstruct/groups/candidate_names.h"
#include "molstruct/model/molecule.h"
#include "molstruct/ui/list_headings.h"

namespace molstruct {

ListFuncGroups::ListFuncGroups() = default;

ListFuncGroups::~ListFuncGroups() = default;

void ListFuncGroups::InitColumns() {
    DeleteAllItems();
    // Removing the old column first keeps a repeated call from adding a second one.
    DeleteColumn(0);
    InsertColumn(0, kFunctionalGroupsHeading, LVCFMT_LEFT, kListColumnWidth);
}

void ListFuncGroups::FillList() {
    DeleteAllItems();
    Array<CString> names;
    // Without a molecule or names the list stays empty and m_cleared keeps its value.
    if (m_molecule == nullptr || !GetCandidateGroupNames(*m_molecule, names)) {
        return;
    }
    for (int i = 0; i < names.GetSize(); ++i) {
        InsertItem(i, names[i]);
    }
    m_cleared = false;
}

void ListFuncGroups::ClearList() {
    if (m_cleared) {
        return;
    }
    DeleteAllItems();
    m_selectedGroup.Empty();
    m_cleared = true;
}

void ListFuncGroups::OnLButtonDown(UINT, CPoint point) {
    const int row = HitTest(point);
    // A click outside the rows forgets the name.
    m_selectedGroup = row >= 0 ? GetItemText(row, 0) : CString();
    // Passes the click on to the control's own handling.
    Default();
}

const MessageMap* ListFuncGroups::GetMessageMap() const {
    return GetThisMessageMap();
}

const MessageMap* ListFuncGroups::GetThisMessageMap() {
    static constexpr MessageMapEntry entries[] = {
        MapMessage<&ListFuncGroups::OnLButtonDown>(WM_LBUTTONDOWN),
    };
    // Messages not listed here go to CListCtrl's map.
    static constexpr MessageMap map{&CListCtrl::GetThisMessageMap, entries};
    return &map;
}

const CRuntimeClass* ListFuncGroups::GetRuntimeClass() const {
    return GetThisClass();
}

const CRuntimeClass* ListFuncGroups::GetThisClass() {
    static constexpr CRuntimeClass record =
        MakeRuntimeClass<ListFuncGroups, CListCtrl>("ListFuncGroups");
    return &record;
}

}  // namespace molstruct
