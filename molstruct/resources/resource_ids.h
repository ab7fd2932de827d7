#pragma once

namespace molstruct {

// Dialog templates.
inline constexpr unsigned IDD_MOLGROUP = 13133;          // functional group dialog
inline constexpr unsigned IDD_PAGE_FUNCGROUP = 107;      // functional-group page
inline constexpr unsigned IDD_PAGE_NUMBERATOMS = 13134;  // numbering page

// Bitmaps of the selection-mode buttons.
inline constexpr unsigned IDB_SELRECT = 13132;  // dashed rectangle
inline constexpr unsigned IDB_SELFREE = 13133;  // free-hand outline

// Controls.
inline constexpr int IDC_MOLGROUP_DELETE = 13003;
inline constexpr int IDC_MOLGROUP_GETFUNCGROUPS = 13004;
inline constexpr int IDC_MOLGROUP_SETFUNCGROUP = 13005;
inline constexpr int IDC_MOLGROUP_CANVAS = 13509;
inline constexpr int IDC_MOLGROUP_LISTGROUPS = 13512;
inline constexpr int IDC_MOLGROUP_LISTMETHODS = 13513;
inline constexpr int IDC_MOLGROUP_SELRECT = 13515;
inline constexpr int IDC_MOLGROUP_SELFREE = 13517;
inline constexpr int IDC_MOLGROUP_CHECKALL = 13519;
inline constexpr int IDC_MOLGROUP_TAB = 13521;
inline constexpr int IDC_MOLGROUP_TEST = 13522;
inline constexpr int IDC_NUMBER_SPIN = 13528;
inline constexpr int IDC_NUMBER_EDIT = 13529;
inline constexpr int IDC_NUMBER_RESET = 13530;

// Help contexts of the two property pages.
inline constexpr long HELP_CONTEXT_FUNCGROUP_PAGE = 20019;
inline constexpr long HELP_CONTEXT_NUMBER_PAGE = 20018;

}  // namespace molstruct
