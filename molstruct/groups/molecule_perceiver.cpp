#include "molstruct/groups/molecule_perceiver.h"

#include "molstruct/chemistry/aromaticity_finder.h"
#include "molstruct/chemistry/ring_perception.h"
#include "molstruct/groups/functional_group_detector.h"

namespace molstruct {

struct MoleculePerceiver::State {
    RingPerception rings;
    AromaticityFinder aromaticity;
    FunctionalGroupDetector groups;
    MoleculePerception perception;
    std::int64_t budget = kDefaultPerceptionBudget;
};

MoleculePerceiver::MoleculePerceiver(std::int64_t budget) : m_state(std::make_unique<State>()) {
    m_state->budget = budget;
}

MoleculePerceiver::~MoleculePerceiver() = default;

const MoleculePerception& MoleculePerceiver::PerceiveRings(CMolecule& molecule) {
    MoleculePerception& perception = m_state->perception;
    PerceptionBudget budget(m_state->budget);
    m_state->rings.Perceive(molecule, &perception.smallestRings, perception.symmetrizedRings,
                            budget);
    perception.aromaticity.atoms.clear();
    perception.aromaticity.bonds.clear();
    perception.functionalGroups.clear();
    perception.status = budget.Status();
    return perception;
}

const MoleculePerception& MoleculePerceiver::Perceive(CMolecule& molecule) {
    MoleculePerception& perception = m_state->perception;
    PerceptionBudget budget(m_state->budget);
    m_state->rings.Perceive(molecule, &perception.smallestRings, perception.symmetrizedRings,
                            budget);
    m_state->aromaticity.Find(molecule, m_state->rings, perception.aromaticity, budget);
    m_state->groups.Detect(molecule, perception.aromaticity.atoms, perception.aromaticity.bonds,
                           perception.functionalGroups, budget);
    perception.status = budget.Status();
    return perception;
}

MoleculePerception PerceiveMolecule(CMolecule& molecule) {
    MoleculePerceiver perceiver;
    return perceiver.Perceive(molecule);
}

}  // namespace molstruct
