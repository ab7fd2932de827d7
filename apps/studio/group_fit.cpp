#include "group_fit.h"

#include <QStringList>
#include <algorithm>

#include "group_detection.h"

namespace molstruct::studio {
namespace {

bool NamesAromaticRing(const QString& name) {
    static const QStringList kRingNames = {
        QStringLiteral("aromatic ring"), QStringLiteral("aromatic"),
        QStringLiteral("phenyl"),        QStringLiteral("aryl"),
        QStringLiteral("benzene ring"),  QStringLiteral("heteroaromatic ring")};
    return kRingNames.contains(name);
}

// The names of detected groups that a class name stands for. A detected group's own name
// stands for itself.
std::optional<std::vector<QString>> DetectedNamesFor(const QString& name) {
    struct Class {
        const char* name;
        std::vector<const char*> members;
    };
    static const std::vector<Class> kClasses = {
        {"hydroxyl", {"alcohol", "phenol", "carboxylic acid", "oxime", "sulfonic acid"}},
        {"carbonyl",
         {"ketone", "aldehyde", "ester", "carboxylic acid", "primary amide", "secondary amide",
          "tertiary amide", "aromatic carbonyl", "acyl chloride", "carbamate", "urea"}},
        {"amine",
         {"primary amine", "secondary amine", "tertiary amine", "primary aromatic amine",
          "secondary aromatic amine", "tertiary aromatic amine"}},
        {"aromatic amine",
         {"primary aromatic amine", "secondary aromatic amine", "tertiary aromatic amine"}},
        {"amide", {"primary amide", "secondary amide", "tertiary amide"}},
        {"sulfide", {"thioether"}},
        {"sulfonyl", {"sulfone", "sulfonamide", "sulfonic acid"}},
        {"halide",
         {"alkyl fluoride", "alkyl chloride", "alkyl bromide", "alkyl iodide", "aryl fluoride",
          "aryl chloride", "aryl bromide", "aryl iodide", "acyl chloride"}},
    };
    static const std::vector<const char*> kDetectedNames = {"acetal",
                                                            "acyl chloride",
                                                            "alcohol",
                                                            "aldehyde",
                                                            "alkene",
                                                            "alkyl bromide",
                                                            "alkyl chloride",
                                                            "alkyl fluoride",
                                                            "alkyl iodide",
                                                            "alkyne",
                                                            "amidine",
                                                            "amidrazone",
                                                            "aromatic carbonyl",
                                                            "aromatic nitrogen",
                                                            "aromatic oxygen",
                                                            "aromatic sulfur",
                                                            "aromatic thiocarbonyl",
                                                            "aryl bromide",
                                                            "aryl chloride",
                                                            "aryl fluoride",
                                                            "aryl iodide",
                                                            "azide",
                                                            "aziridine",
                                                            "carbamate",
                                                            "carboxylic acid",
                                                            "epoxide",
                                                            "ester",
                                                            "ether",
                                                            "guanidine",
                                                            "imine",
                                                            "ketone",
                                                            "nitrile",
                                                            "nitro",
                                                            "nitrosamine",
                                                            "oxime",
                                                            "phenol",
                                                            "phosphate",
                                                            "primary amide",
                                                            "primary amine",
                                                            "primary aromatic amine",
                                                            "secondary amide",
                                                            "secondary amine",
                                                            "secondary aromatic amine",
                                                            "sulfonamide",
                                                            "sulfone",
                                                            "sulfonic acid",
                                                            "sulfoxide",
                                                            "tertiary amide",
                                                            "tertiary amine",
                                                            "tertiary aromatic amine",
                                                            "thioether",
                                                            "thiol",
                                                            "urea"};
    for (const Class& group : kClasses) {
        if (name == QLatin1String(group.name)) {
            return std::vector<QString>(group.members.begin(), group.members.end());
        }
    }
    for (const char* detected : kDetectedNames) {
        if (name == QLatin1String(detected)) {
            return std::vector<QString>{name};
        }
    }
    return std::nullopt;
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

bool GroupFitChecker::holdsDetectedGroupNamed(const std::vector<QString>& names,
                                              const std::vector<int>& atoms) const {
    std::vector<int> sorted = atoms;
    std::sort(sorted.begin(), sorted.end());
    return std::any_of(m_detected.begin(), m_detected.end(), [&](const FunctionalGroup& group) {
        return !group.atoms.empty() &&
               std::find(names.begin(), names.end(), DetectedGroupLabel(group)) != names.end() &&
               std::includes(sorted.begin(), sorted.end(), group.atoms.begin(), group.atoms.end());
    });
}

GroupFit GroupFitChecker::FitOf(const QString& name, const std::vector<int>& atoms) const {
    const QString normalised = name.trimmed().toLower();
    if (NamesAromaticRing(normalised)) {
        return allAromatic(atoms) ? GroupFit::Fits : GroupFit::DoesNotFit;
    }
    const std::optional<std::vector<QString>> detectedNames = DetectedNamesFor(normalised);
    if (!detectedNames) {
        return GroupFit::NotChecked;
    }
    return holdsDetectedGroupNamed(*detectedNames, atoms) ? GroupFit::Fits : GroupFit::DoesNotFit;
}

}  // namespace molstruct::studio
