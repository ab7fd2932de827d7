#pragma once

#include <QString>
#include <optional>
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

// Whether a functional-class name fits atoms of a molecule, judged by the groups the library
// detects in it:
//   - a name for an aromatic ring ("aromatic ring", "phenyl", "aryl") fits atoms that are all
//     aromatic;
//   - a name of a detected group ("secondary amide", "aryl fluoride") or of a class of them
//     ("amide", "carbonyl", "hydroxyl", "halide") fits atoms that hold the whole of a detected
//     group it names, and no other atoms do (a ketone on a benzene ring, an ester on an alkyl
//     chain);
//   - any other name is not checked.
class GroupFitChecker {
  public:
    explicit GroupFitChecker(CMolecule& molecule);

    GroupFit FitOf(const QString& name, const std::vector<int>& atoms) const;
    const std::vector<FunctionalGroup>& Detected() const { return m_detected; }

  private:
    bool allAromatic(const std::vector<int>& atoms) const;
    bool holdsDetectedGroupNamed(const std::vector<QString>& names,
                                 const std::vector<int>& atoms) const;

    std::vector<FunctionalGroup> m_detected;
    AromaticityFlags m_aromaticity;
};

}  // namespace molstruct::studio
