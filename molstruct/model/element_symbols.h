#pragma once

#include <string_view>

#include "molstruct/platform/export.h"

namespace molstruct {

// The atomic number of an element symbol ("C", "Cl"; case-sensitive), 0 for "*" and -1 for a
// symbol that names no element.
MOLSTRUCT_API int AtomicNumber(std::string_view symbol);

// The symbol of atomic number 1 to 118; "*" for any other number.
MOLSTRUCT_API std::string_view ElementSymbol(int atomicNumber);

}  // namespace molstruct
