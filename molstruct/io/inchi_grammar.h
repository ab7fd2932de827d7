#pragma once
// A cheap check of an InChI's outline before the InChI library reads it. Internal.
#include <cstddef>
#include <string>
#include <string_view>

namespace molstruct::io {

// The library's limit on the atoms of one structure.
inline constexpr std::size_t kMaxInchiAtoms = 1023;

// Why a molecule of this many atoms cannot have an InChI; empty when it can.
std::string AtomCountProblem(std::size_t atoms);

// Why the text is plainly no InChI the library can read; empty when it may be one. Checked: the
// prefix, the characters, the formula's form and counts, the layers' letters, and that no layer
// describes more components than the formula has.
std::string InchiOutlineProblem(std::string_view inchi);

}  // namespace molstruct::io
