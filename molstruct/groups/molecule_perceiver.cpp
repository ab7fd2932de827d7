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
};

MoleculePerceiver::MoleculePerceiver() : m_state(std::make_unique<State>()) {}

MoleculePerceiver::~MoleculePerceiver() = default;

const MoleculePerception& MoleculePerceiver::Perceive(CMolecule& molecule) {
    MoleculePerception& perception = m_state->perception;
    m_state->rings.Perceive(molecule, &perception.smallestRings, perception.symmetrizedRings);
    m_state->aromaticity.Find(molecule, m_state->rings, perception.aromaticity);
    m_state->groups.Detect(molecule, perception.aromaticity.atoms, perception.aromaticity.bonds,
                           perception.functionalGroups);
    return perception;
}

MoleculePerception PerceiveMolecule(CMolecule& molecule) {
    MoleculePerceiver perceiver;
    return perceiver.Perceive(molecule);
}

}  // namespace molstruct
