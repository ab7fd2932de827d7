/*
 * Holds the rules of a functional-group screen, working on controls that its owner lends by
 * reference. Open prepares the lists, canvas and mode buttons once; after that Tick, called from a
 * timer, derives the button states from the molecule and lists and reacts when the current method
 * changes. Mouse input is converted to canvas coordinates and handed to the canvas. The commands
 * change the molecule first and then refresh the canvas or the group list.
 */
#include "molstruct/ui/func_group_screen.h"

#include "molstruct/model/molecule.h"
#include "molstruct/platform/message.h"
#include "molstruct/platform/qt/button.h"
#include "molstruct/platform/qt/mapped_bitmap.h"
#include "molstruct/resources/resource_ids.h"
#include "molstruct/ui/list_func_groups.h"
#include "molstruct/ui/list_method.h"
#include "molstruct/ui/mol_group_canvas.h"

namespace molstruct {
namespace {

constexpr const wchar_t* kAlreadyAssigned =
    L"All or some of the selected atoms \nare already assigned to a group";

bool HasSelection(CMolecule* molecule) {
    return molecule != nullptr && molecule->GetNumSelectedAtoms() > 0;
}

}  // namespace

void FuncGroupScreen::Open() {
    m.canvas.m_molecule = m.molecule;
    m.listMethods.FillList();
    m.listGroups.InitColumns();
    if (LoadMappedBitmap(m.bmpSelRect, IDB_SELRECT)) {
        // The button gets the image only if loading succeeded; otherwise it keeps its look from
        // the template.
        m.radioSelRect.SetBitmap(m.bmpSelRect);
    }
    if (LoadMappedBitmap(m.bmpSelFree, IDB_SELFREE)) {
        m.radioSelFree.SetBitmap(m.bmpSelFree);
    }
}

void FuncGroupScreen::Tick() {
    UpdateDeleteButton();
    UpdateGetFuncGroupsButton();
    UpdateSetFuncGroupButton();
    UpdateSelectButtons();
    // Repainting and refilling happen only on a change of method, not at each tick. With
    // lastMethod at -1 and method 2 chosen, one tick stores 2 and refreshes; the next finds them
    // equal and returns here.
    if (m.molecule == nullptr || m.molecule->GetCurrentMethod() == m.lastMethod) {
        return;
    }
    m.lastMethod = m.molecule->GetCurrentMethod();
    m.canvas.Invalidate(kTrue);
    if (m.molecule->IsShowingAllGroups()) {
        m.listGroups.FillList();
    } else {
        // The listed names were found with the previous method, so they are dropped rather than
        // recomputed.
        m.listGroups.ClearList();
    }
}

void FuncGroupScreen::UpdateDeleteButton() {
    m.btnDelete.EnableWindow(m.molecule == nullptr || HasSelection(m.molecule));
}

void FuncGroupScreen::UpdateGetFuncGroupsButton() {
    // HasSelection must stay first: it is false for a null molecule and so guards the dereference
    // at the end.
    m.btnGetGroups.EnableWindow(HasSelection(m.molecule) && m.listMethods.HasCurrentMethod() &&
                                !m.molecule->IsShowingAllGroups());
}

void FuncGroupScreen::UpdateSetFuncGroupButton() {
    m.btnSetGroup.EnableWindow(m.listGroups.HasSelectedGroup() &&
                               m.listMethods.HasCurrentMethod() && HasSelection(m.molecule));
}

void FuncGroupScreen::UpdateSelectButtons() {
    // The canvas flag decides the mode. The two buttons are set from it and so cannot both stay
    // checked.
    m.radioSelFree.SetCheck(m.canvas.m_freeHand ? BST_CHECKED : BST_UNCHECKED);
    m.radioSelRect.SetCheck(m.canvas.m_freeHand ? BST_UNCHECKED : BST_CHECKED);
}

CPoint FuncGroupScreen::ToCanvas(CPoint point) const {
    m.window.MapWindowPoints(&m.canvas, &point, 1);
    return point;
}

void FuncGroupScreen::MouseDown(UINT flags, CPoint point) {
    const CPoint inCanvas = ToCanvas(point);
    CRect client;
    m.canvas.GetClientRect(&client);
    // Only a press inside the canvas counts. Moves and releases are forwarded without this test,
    // so the canvas also hears of a drag that ends outside it, with coordinates that may be
    // negative.
    if (PtInRect(client, inCanvas)) {
        m.canvas.OnLButtonDown(flags, inCanvas);
        // A new selection begins: the candidates no longer apply.
        if (m.molecule != nullptr && !m.molecule->IsShowingAllGroups()) {
            m.listGroups.ClearList();
        }
    }
}

void FuncGroupScreen::MouseMove(UINT flags, CPoint point) {
    m.canvas.OnMouseMove(flags, ToCanvas(point));
}

void FuncGroupScreen::MouseUp(UINT flags, CPoint point) {
    m.canvas.OnLButtonUp(flags, ToCanvas(point));
}

void FuncGroupScreen::GetGroups() {
    m.listGroups.FillList();
}

void FuncGroupScreen::SetGroup() {
    if (m.molecule != nullptr && m.listGroups.HasSelectedGroup()) {
        // Nothing is assigned if the selected atoms are not free; the user gets a message instead.
        // The candidate list is cleared below in both cases, unless all groups are being shown.
        if (m.molecule->AreSelectedAtomsAvailable()) {
            m.molecule->SetFunctionalGroup(m.listGroups.GetSelectedGroup());
        } else {
            AfxMessageBox(kAlreadyAssigned, MB_OK);
        }
    }
    m.canvas.Invalidate(kTrue);
    if (m.molecule == nullptr || !m.molecule->IsShowingAllGroups()) {
        m.listGroups.ClearList();
    }
}

void FuncGroupScreen::DeleteGroups() {
    // This check is needed because UpdateDeleteButton leaves the button enabled when there is no
    // molecule.
    if (m.molecule != nullptr) {
        m.molecule->DeleteSelectedGroup();
    }
    m.canvas.Invalidate(kTrue);
}

void FuncGroupScreen::SelectFreeHand(bool freeHand) {
    m.canvas.m_freeHand = freeHand;
}

void FuncGroupScreen::ShowAllChanged() {
    if (m.molecule == nullptr) {
        return;
    }
    const int check = m.checkShowAll.GetCheck();
    if (check == BST_CHECKED) {
        m.molecule->SetShowAllGroups(true);
    } else if (check == BST_UNCHECKED) {
        m.molecule->SetShowAllGroups(false);
    }
    // FillList empties the list first, so switching the option off with no atoms selected leaves
    // it blank.
    m.listGroups.FillList();
}

void FuncGroupScreen::Close() {
    if (m.molecule != nullptr) {
        // The value -1 stands for no current method; ListFuncGroups::FillList tests for it too.
        m.molecule->SetCurrentMethod(-1);
        m.molecule->ClearAllAtomSelections();
    }
}

}  // namespace molstruct
