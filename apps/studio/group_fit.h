#pragma once

#include <QString>
#include <vector>

#include "molstruct/chemistry/aromaticity.h"
#include "molstruct/groups/functional_group_finder.h"
#include "molstruct/model/molecule.h"

namespace molstruct::studio {

enum class GroupFit {
    NotChecked,  // the name is not one the studio checks
    Fits,
    DoesNotFit,
};

// Whether a functional-class name fits atoms of a molecule, judged by what the library finds
// in it. The check is deliberately lenient, so that it marks only what is plainly wrong:
//   - a name about aromaticity ("aromatic ring", "phenyl") fits atoms that are all aromatic;
//   - any other name fits atoms that hold the whole of at least one detected group; atoms
//     without one (a ketone on a benzene ring, an ester on an alkyl chain) do not fit.
class GroupFitChecker {
  public:
    explicit GroupFitChecker(CMolecule& molecule);

    GroupFit FitOf(const QString& name, const std::vector<int>& atoms) const;
    const std::vector<FunctionalGroup>& Detected() const { return m_detected; }

  private:
    bool allAromatic(const std::vector<int>& atoms) const;
    bool holdsDetectedGroup(const std::vector<int>& atoms) const;

    std::vector<FunctionalGroup> m_detected;
    AromaticityFlags m_aromaticity;
};

}  // namespace molstruct::studio
