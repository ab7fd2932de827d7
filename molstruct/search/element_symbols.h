#pragma once
// The symbols of the 118 elements, for patterns and for the atoms they are matched against.
#include <string_view>

namespace molstruct {

// The atomic number of an element symbol (case-sensitive), 0 for anything else.
int ElementNumber(std::string_view symbol);

}  // namespace molstruct
