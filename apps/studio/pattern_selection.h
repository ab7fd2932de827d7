#pragma once

#include <string_view>
#include <vector>

#include "molstruct/model/molecule.h"

namespace molstruct::studio {

// The atoms a SMARTS pattern matches in the molecule: every atom of its unique matches, sorted,
// each once, and the number of those matches.
struct PatternAtoms {
    std::vector<int> atoms;
    int matches = 0;
};

// Throws SmartsSyntaxError when the pattern cannot be read, MatchBudgetExceeded when the search
// takes too long to give an answer.
PatternAtoms AtomsMatching(CMolecule& molecule, std::string_view smarts);

}  // namespace molstruct::studio
