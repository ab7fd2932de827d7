/*
 * Turns each match that the matcher finds for a SMARTS pattern into one highlight, moving the
 * matched atoms into it and leaving the other fields of the highlight at their defaults.
 */
#include "molstruct/search/pattern_highlights.h"

#include <utility>

#include "molstruct/search/molecule_view.h"
#include "molstruct/search/substructure_matcher.h"

namespace molstruct {

std::vector<DepictionHighlight> PatternHighlights(CMolecule& molecule, std::string_view smarts) {
    const SubstructureMatcher matcher(smarts);
    const MoleculeView view(molecule);
    std::vector<DepictionHighlight> highlights;
    for (AtomMatch& match : matcher.FindAll(view)) {
        DepictionHighlight& highlight = highlights.emplace_back();
        highlight.atoms = std::move(match);
    }
    return highlights;
}

}  // namespace molstruct
