#include "dialog_launcher.h"

#if __has_include("molstruct/ui.h")
#include "molstruct/ui.h"
#define MOLSTRUCT_STUDIO_HAVE_DIALOGS 1
#else
#include "molstruct/platform/message.h"
#endif

namespace molstruct::studio {

#if MOLSTRUCT_STUDIO_HAVE_DIALOGS
int RunFunctionalGroupDialog(CMolecule& molecule) {
    CDialogMolGroup dialog(molecule, nullptr);
    return static_cast<int>(dialog.DoModal());
}

int RunGroupsAndNumberingSheet(CMolecule& molecule) {
    CDialogGroupAndNumber sheet(L"Groups and Numbering", &molecule, true, true, nullptr, 0);
    return static_cast<int>(sheet.DoModal());
}
#else
int RunFunctionalGroupDialog(CMolecule&) {
    AfxMessageBox(L"This build of molstruct has no dialogs.");
    return IDCANCEL;
}

int RunGroupsAndNumberingSheet(CMolecule&) {
    AfxMessageBox(L"This build of molstruct has no dialogs.");
    return IDCANCEL;
}
#endif

}  // namespace molstruct::studio
