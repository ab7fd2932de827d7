#include "molstruct/chemistry/aromaticity.h"

#include "molstruct/chemistry/aromaticity_finder.h"
#include "molstruct/chemistry/ring_perception.h"

namespace molstruct {

struct AromaticityPerceiver::State {
    RingPerception rings;
    RingPerception::Rings symmetrized;
    AromaticityFinder finder;
    AromaticityFlags flags;
};

AromaticityPerceiver::AromaticityPerceiver() : m_state(std::make_unique<State>()) {}

AromaticityPerceiver::~AromaticityPerceiver() = default;

const AromaticityFlags& AromaticityPerceiver::Perceive(CMolecule& molecule) {
    PerceptionBudget budget;
    m_state->rings.Perceive(molecule, nullptr, m_state->symmetrized, budget);
    m_state->finder.Find(molecule, m_state->rings, m_state->flags, budget);
    return m_state->flags;
}

const std::vector<std::vector<int>>& AromaticityPerceiver::Rings() const {
    return m_state->symmetrized;
}

AromaticityFlags PerceiveAromaticity(CMolecule& molecule) {
    AromaticityPerceiver perceiver;
    return perceiver.Perceive(molecule);
}

}  // namespace molstruct
