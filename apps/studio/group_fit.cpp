#include "group_fit.h"

#include <algorithm>

namespace molstruct::studio {
namespace {

bool NamesAromaticity(const QString& name) {
    const QString lower = name.toLower();
    return lower.contains(QStringLiteral("aromatic")) || lower.contains(QStringLiteral("phenyl")) ||
           lower.contains(QStringLiteral("aryl"));
}

}  // namespace

GroupFitChecker::GroupFitChecker(CMolecule& molecule)
    : m_detected(DetectFunctionalGroups(molecule)), m_aromaticity(PerceiveAromaticity(molecule)) {}

bool GroupFitChecker::allAromatic(const std::vector<int>& atoms) const {
    return !atoms.empty() && std::all_of(atoms.begin(), atoms.end(), [this](int atom) {
        return atom >= 0 && static_cast<size_t>(atom) < m_aromaticity.atoms.size() &&
               m_aromaticity.atoms[static_cast<size_t>(atom)];
    });
}

bool GroupFitChecker::holdsDetectedGroup(const std::vector<int>& atoms) const {
    std::vector<int> sorted = atoms;
    std::sort(sorted.begin(), sorted.end());
    return std::any_of(m_detected.begin(), m_detected.end(), [&](const FunctionalGroup& group) {
        return !group.atoms.empty() && std::includes(sorted.begin(), sorted.end(),
                                                     group.atoms.begin(), group.atoms.end());
    });
}

GroupFit GroupFitChecker::FitOf(const QString& name, const std::vector<int>& atoms) const {
    if (NamesAromaticity(name)) {
        return allAromatic(atoms) ? GroupFit::Fits : GroupFit::DoesNotFit;
    }
    return holdsDetectedGroup(atoms) ? GroupFit::Fits : GroupFit::DoesNotFit;
}

}  // namespace molstruct::studio
