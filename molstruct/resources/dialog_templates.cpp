#include "molstruct/resources/dialog_templates.h"

#include "molstruct/resources/resource_ids.h"

namespace molstruct {
namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kPush = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefPush = kChild | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kText = kChild | SS_LEFT;
constexpr DWORD kList =
    kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
constexpr DWORD kModeButton = kChild | WS_TABSTOP | BS_AUTORADIOBUTTON | BS_PUSHLIKE | BS_BITMAP;
constexpr DWORD kCheck = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kDialogStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kPageStyle = DS_SETFONT | WS_CHILD | WS_DISABLED | WS_CAPTION;

constexpr const wchar_t* kGroupInstructions =
    L"To define the functional groups in the molecule, use the mouse to select atoms below. "
    L"After each selection, choose the appropriate functional group on the right. Repeat this "
    L"process for each desired method.";

constexpr const wchar_t* kNumberInstructions =
    L"To assign a new numbering scheme for the atoms in this molecule, click on each atom in "
    L"the order in which you want them to be used in the general structure. Note that the atom "
    L"numbering must be consecutive along the main structure of the molecule. ";

constexpr ControlTemplate kMolGroupControls[] = {
    {ControlKind::PushButton, 1, L"OK", kDefPush, 188, 232, 50, 15},
    {ControlKind::PushButton, 2, L"Cancel", kPush, 251, 232, 50, 15},
    {ControlKind::StaticText, IDC_MOLGROUP_CANVAS, L" ", kText, 16, 46, 306, 181},
    {ControlKind::StaticText, -1, kGroupInstructions, kText, 16, 27, 394, 19},
    {ControlKind::ListView, IDC_MOLGROUP_LISTGROUPS, L"List1", kList | LVS_ALIGNLEFT, 327, 118, 81,
     72},
    {ControlKind::ListView, IDC_MOLGROUP_LISTMETHODS, L"List1", kList, 327, 46, 81, 65},
    {ControlKind::PushButton, IDC_MOLGROUP_DELETE, L"Delete", kDefPush, 122, 232, 50, 15},
    {ControlKind::PushButton, IDC_MOLGROUP_GETFUNCGROUPS, L"Get Functional Groups", kDefPush, 327,
     213, 81, 14},
    {ControlKind::PushButton, IDC_MOLGROUP_SETFUNCGROUP, L"Set Functional Group", kDefPush, 327,
     232, 81, 15},
    {ControlKind::PushButton, IDC_MOLGROUP_SELRECT, L"Radio1", kModeButton | WS_GROUP, 16, 232, 20,
     15},
    {ControlKind::PushButton, IDC_MOLGROUP_SELFREE, L"Radio2", kModeButton, 38, 232, 20, 15},
    {ControlKind::PushButton, IDC_MOLGROUP_CHECKALL, L"Show all groups", kCheck | WS_GROUP, 327,
     195, 81, 17},
    {ControlKind::TabControl, IDC_MOLGROUP_TAB, L"Tab2", kChild, 4, 4, 414, 250},
    {ControlKind::PushButton, IDC_MOLGROUP_TEST, L"Test", kPush, 75, 232, 28, 15},
};

constexpr ControlTemplate kFuncGroupPageControls[] = {
    {ControlKind::StaticText, IDC_MOLGROUP_CANVAS, L" ", kText, 7, 34, 322, 176},
    {ControlKind::StaticText, -1, kGroupInstructions, kText, 7, 13, 403, 21},
    {ControlKind::ListView, IDC_MOLGROUP_LISTGROUPS, L"List1", kList | LVS_ALIGNLEFT, 334, 130, 76,
     80},
    {ControlKind::ListView, IDC_MOLGROUP_LISTMETHODS, L"List1", kList, 334, 34, 76, 91},
    {ControlKind::PushButton, IDC_MOLGROUP_DELETE, L"Delete", kDefPush, 72, 214, 50, 15},
    {ControlKind::PushButton, IDC_MOLGROUP_GETFUNCGROUPS, L"Get Functional Groups", kDefPush, 253,
     214, 76, 15},
    {ControlKind::PushButton, IDC_MOLGROUP_SETFUNCGROUP, L"Set Functional Group", kDefPush, 151,
     214, 76, 15},
    {ControlKind::PushButton, IDC_MOLGROUP_SELRECT, L"Radio1", kModeButton | WS_GROUP, 7, 214, 20,
     15},
    {ControlKind::PushButton, IDC_MOLGROUP_SELFREE, L"Radio2", kModeButton, 30, 214, 20, 15},
    {ControlKind::PushButton, IDC_MOLGROUP_CHECKALL, L"Show all groups", kCheck | WS_GROUP, 334,
     214, 76, 15},
};

constexpr ControlTemplate kNumberAtomsPageControls[] = {
    {ControlKind::StaticText, IDC_MOLGROUP_CANVAS, L" ", kText, 7, 34, 322, 176},
    {ControlKind::StaticText, -1, kNumberInstructions, kText, 8, 13, 403, 21},
    {ControlKind::StaticText, -1, L"Next assigned number will be:", kText, 342, 42, 68, 18},
    {ControlKind::UpDown, IDC_NUMBER_SPIN, L"Spin1", kChild | UDS_ARROWKEYS, 400, 62, 10, 11},
    {ControlKind::Edit, IDC_NUMBER_EDIT, L"",
     kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_READONLY, 372, 62, 28, 12},
    {ControlKind::PushButton, IDC_NUMBER_RESET, L"Reset", kPush, 342, 62, 25, 11},
};

constexpr DialogTemplate kMolGroupDialog{
    IDD_MOLGROUP,      L"Define Functional Groups", 423, 258, 8, L"MS Sans Serif", kDialogStyle,
    kMolGroupControls, IDC_MOLGROUP_CANVAS};

constexpr DialogTemplate kFuncGroupPage{
    IDD_PAGE_FUNCGROUP,     L"Select Functional Groups", 424, 236, 8, L"MS Sans Serif", kPageStyle,
    kFuncGroupPageControls, IDC_MOLGROUP_CANVAS};

constexpr DialogTemplate kNumberAtomsPage{
    IDD_PAGE_NUMBERATOMS,     L"Change Atom Numbering", 424, 236, 8, L"MS Sans Serif", kPageStyle,
    kNumberAtomsPageControls, IDC_MOLGROUP_CANVAS};

}  // namespace

const DialogTemplate& MolGroupDialogTemplate() {
    return kMolGroupDialog;
}
const DialogTemplate& FuncGroupPageTemplate() {
    return kFuncGroupPage;
}
const DialogTemplate& NumberAtomsPageTemplate() {
    return kNumberAtomsPage;
}

}  // namespace molstruct
