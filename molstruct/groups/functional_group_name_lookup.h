#pragma once
// The name table behind FunctionalGroupName, without a copy of the name.
#include <string_view>

namespace molstruct {

// The common name of a type text, a view of the library's own table; empty when it has none.
std::wstring_view LookUpFunctionalGroupName(std::wstring_view type);

}  // namespace molstruct
