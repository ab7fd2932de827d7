#pragma once

namespace molstruct {

// Column headers and width of the method and group lists.
inline constexpr const wchar_t* kMethodsHeading = L"Methods";
inline constexpr const wchar_t* kFunctionalGroupsHeading = L"Functional Groups";
inline constexpr int kListColumnWidth = 100;

}  // namespace molstruct
