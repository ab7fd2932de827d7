/*
 * Lists the run-time classes that can be looked up by name: the platform's window classes and this
 * library's controls, dialogs and pages. The table stores getter functions, not the class records
 * themselves, so a record is fetched by calling its getter. The table and module are compile-time
 * constants and need no set-up before registration. A new class has to be entered here as well as
 * given its own GetThisClass, or the module will not include it.
 */
#include "molstruct/ui/library_classes.h"

#include "molstruct/platform/qt/button.h"
#include "molstruct/platform/qt/edit.h"
#include "molstruct/platform/qt/list_ctrl.h"
#include "molstruct/platform/qt/property_page.h"
#include "molstruct/platform/qt/property_sheet.h"
#include "molstruct/platform/qt/spin_button_ctrl.h"
#include "molstruct/platform/qt/static_control.h"
#include "molstruct/platform/qt/tab_ctrl.h"
#include "molstruct/ui/dialog_group_and_number.h"
#include "molstruct/ui/dialog_mol_group.h"
#include "molstruct/ui/list_func_groups.h"
#include "molstruct/ui/list_method.h"
#include "molstruct/ui/mol_group_canvas.h"
#include "molstruct/ui/page_func_group.h"
#include "molstruct/ui/page_number_atoms.h"

namespace molstruct {

const ClassModule& LibraryClasses() {
    static constexpr RuntimeClassGetter classes[] = {
        &CObject::GetThisClass,         &CWnd::GetThisClass,
        &CDialog::GetThisClass,         &CPropertySheet::GetThisClass,
        &CPropertyPage::GetThisClass,   &CButton::GetThisClass,
        &CStatic::GetThisClass,         &CListCtrl::GetThisClass,
        &CEdit::GetThisClass,           &CSpinButtonCtrl::GetThisClass,
        &CTabCtrl::GetThisClass,        &CMolGroupCanvas::GetThisClass,
        &CListMethod::GetThisClass,     &ListFuncGroups::GetThisClass,
        &CDialogMolGroup::GetThisClass, &CDialogGroupAndNumber::GetThisClass,
        &CPageFuncGroup::GetThisClass,  &CPageNumberAtoms::GetThisClass,
    };
    static constexpr ClassModule module{classes};
    return module;
}

}  // namespace molstruct
