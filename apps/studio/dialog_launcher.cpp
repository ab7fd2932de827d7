#include "dialog_launcher.h"

#include "molstruct/ui.h"

namespace molstruct::studio {

int RunFunctionalGroupDialog(CMolecule& molecule) {
    CDialogMolGroup dialog(molecule);
    return static_cast<int>(dialog.DoModal());
}

int RunGroupsAndNumberingSheet(CMolecule& molecule) {
    CDialogGroupAndNumber sheet(L"Groups and Numbering", &molecule, true, true, nullptr, 0);
    return static_cast<int>(sheet.DoModal());
}

}  // namespace molstruct::studio
