// The deferred molecule of a Python Molecule read from a SMILES; built into both extensions,
// since the dialogs' extension may make the molecule of one it is given.
#include <mutex>
#include <utility>

#include "molecule.h"
#include "molstruct/io/table_composition.h"
#include "molstruct/io/text_encoding.h"

namespace molstruct::python {

void PyMolecule::DeferTable(MoleculeTable table, io::SmilesLayout layout) {
    m_pending = Deferred{std::move(table), layout, std::nullopt};
}

void PyMolecule::MakeDeferred() {
    if (!m_pending) {
        return;
    }
    Deferred deferred = std::move(*m_pending);
    m_pending.reset();
    ParseLines(io::DecodeInputText(io::MolfileOfReadTable(deferred.table, deferred.layout)));
}

const MolecularComposition* PyMolecule::DeferredComposition() {
    if (!m_pending) {
        return nullptr;
    }
    if (!m_pending->composition) {
        m_pending->composition = io::CompositionOfReadTable(m_pending->table);
    }
    return &*m_pending->composition;
}

void PyMolecule::CopyFrom(const PyMolecule& other) {
    const std::scoped_lock locks(m_lock, other.m_lock);
    static_cast<CMolecule&>(*this) = other;
    m_pending = other.m_pending;
}

}  // namespace molstruct::python
