#include "pattern_selection.h"

#include <algorithm>

#include "molstruct/search/molecule_view.h"
#include "molstruct/search/substructure_matcher.h"

namespace molstruct::studio {

PatternAtoms AtomsMatching(CMolecule& molecule, std::string_view smarts) {
    const SubstructureMatcher matcher(smarts);
    const std::vector<AtomMatch> matches = matcher.FindAll(MoleculeView(molecule));
    PatternAtoms found;
    found.matches = static_cast<int>(matches.size());
    for (const AtomMatch& match : matches) {
        found.atoms.insert(found.atoms.end(), match.begin(), match.end());
    }
    std::sort(found.atoms.begin(), found.atoms.end());
    found.atoms.erase(std::unique(found.atoms.begin(), found.atoms.end()), found.atoms.end());
    return found;
}

}  // namespace molstruct::studio
