#include "record_info.h"

#include <exception>
#include <utility>

#include "input_kind.h"
#include "message_context.h"
#include "molstruct/chemistry/composition.h"
#include "text_encoding.h"

namespace molstruct::cli {

BondRow BondTable::operator[](std::size_t row) const {
    return BondRow{Atom1(row), Atom2(row), Symbol1(row), Symbol2(row), Type(row)};
}

void BondTable::Read(CMolecule& molecule) {
    m_rows = molecule.GetBondInfo(m_atom1, m_atom2, m_symbol1, m_symbol2, m_types)
                 ? static_cast<std::size_t>(m_atom1.GetSize())
                 : 0;
}

void RecordInfo::Clear() {
    number = 0;
    name.Empty();
    valid = false;
    atoms = 0;
    bonds = 0;
    formula.Empty();
    weight = 0.0;
    symbols.clear();
    hydrogens.clear();
    hasRings = false;
    rings.clear();
    ringsComplete = true;
    ringBudget = 0;
    bondTable.Clear();
    hasExtended = false;
    sssr.clear();
    aromaticAtoms.clear();
    functionalGroups.clear();
    exactMass = 0.0;
    averageMass = 0.0;
    formulaHill.Empty();
    perceptionStopped.clear();
    perceptionBudget = 0;
    hasData = false;
    data.clear();
    dataOversized = false;
    problem.clear();
}

void RecordInspector::ReadAtoms(bool withSymbols) {
    const auto count = static_cast<std::size_t>(m_info.atoms);
    m_info.hydrogens.reserve(count);
    for (int i = 0; i < m_info.atoms; ++i) {
        m_info.hydrogens.push_back(m_molecule.GetAtomAt(i).GetNumHydrogens());
    }
    if (!withSymbols) {
        return;
    }
    m_info.symbols.reserve(count);
    for (int i = 0; i < m_info.atoms; ++i) {
        m_info.symbols.push_back(m_molecule.GetAtomAt(i).GetId());
    }
}

void RecordInspector::ReadRings() {
    Hash<int, Array<int>> rings;
    m_molecule.GetRings(rings);
    const CMolecule::RingSearchStatus status = CMolecule::GetLastRingSearchStatus();
    m_info.ringsComplete = status.complete;
    m_info.ringBudget = status.budget;
    m_info.rings.reserve(static_cast<std::size_t>(rings.GetCount()));
    for (int n = 0; n < rings.GetCount(); ++n) {
        const Array<int>& ring = rings.GetValueAt(n);
        std::vector<int> atoms;
        atoms.reserve(static_cast<std::size_t>(ring.GetSize()));
        for (int k = 0; k < ring.GetSize(); ++k) {
            atoms.push_back(ring[k]);
        }
        m_info.rings.push_back(std::move(atoms));
    }
}

// After ReadAtoms: the Hill formula counts the implicit hydrogens the molecule last computed.
void RecordInspector::ReadExtended() {
    const MoleculePerception& perception = m_perceiver.Perceive(m_molecule);
    m_info.sssr.swap(m_lastSssr);
    m_info.sssr.assign(perception.smallestRings.begin(), perception.smallestRings.end());
    const std::vector<bool>& aromatic = perception.aromaticity.atoms;
    for (std::size_t i = 0; i < aromatic.size(); ++i) {
        if (aromatic[i]) {
            m_info.aromaticAtoms.push_back(static_cast<int>(i));
        }
    }
    m_info.functionalGroups.swap(m_lastGroups);
    m_info.functionalGroups.assign(perception.functionalGroups.begin(),
                                   perception.functionalGroups.end());
    m_info.perceptionStopped = PerceptionStageName(perception.status.stopped);
    m_info.perceptionBudget = perception.status.budget;
    MolecularComposition composition = GetComposition(m_molecule);
    m_info.exactMass = composition.exactMass;
    m_info.averageMass = composition.averageMass;
    m_info.formulaHill = std::move(composition.formulaHill);
}

// A record that is not a molfile reports its counts only: the chemistry of a rejected text
// (default bonds without atoms) means nothing.
void RecordInspector::ReadMolecule(const SdRecordView& record, InspectOptions options) {
    m_molecule.ParseLines(record.oversized ? CString() : DecodeInputText(record.molfile));
    // ParseLines keeps the text exactly when it read at least one atom, and a rejected text
    // leaves no atoms: this is "GetMolfileString() is not empty" without copying the text.
    m_info.atoms = m_molecule.GetNumAtoms();
    m_info.valid = m_info.atoms > 0;
    m_info.bonds = m_molecule.GetNumBonds();
    if (!m_info.valid) {
        return;
    }
    m_info.formula = m_molecule.GetFormula();
    m_info.weight = m_molecule.GetMolWt();
    ReadAtoms(options.symbols);
    if (options.rings) {
        ReadRings();
    }
    m_info.bondTable.Read(m_molecule);
    if (options.extended) {
        ReadExtended();
    }
}

void RecordInspector::ReadData(const SdRecordView& record, InspectOptions options) {
    if (!options.data) {
        return;
    }
    m_info.hasData = true;
    m_info.dataOversized = record.dataOversized;
    ReadDataItems(record.data, m_info.data);
}

void RecordInspector::ForgetBinaryName(const SdRecordView& record) {
    // A molfile keeps its name whatever bytes it holds; bytes that are not text are no name.
    if (!m_info.valid && ShownName(record.name, record.molfile).empty()) {
        m_info.name.Empty();
    }
}

const RecordInfo& RecordInspector::Inspect(const SdRecordView& record, const std::string& fileName,
                                           InspectOptions options) {
    const ReadingContext context(fileName, record.number);
    if (!m_info.sssr.empty()) {
        m_lastSssr.swap(m_info.sssr);
    }
    if (!m_info.functionalGroups.empty()) {
        m_lastGroups.swap(m_info.functionalGroups);
    }
    m_info.Clear();
    m_info.number = record.number;
    m_info.name = DecodeInputText(record.name);
    m_info.hasRings = options.rings;
    m_info.hasExtended = options.extended;
    ReadData(record, options);
    try {
        ReadMolecule(record, options);
    } catch (const std::exception& error) {
        const CString name = m_info.name;
        m_info.Clear();
        m_info.number = record.number;
        m_info.name = name;
        m_info.hasRings = options.rings;
        m_info.hasExtended = options.extended;
        ReadData(record, options);
        m_info.problem = std::string("the library failed on it: ") + error.what();
        ForgetBinaryName(record);
        return m_info;
    }
    if (record.oversized) {
        m_info.problem = kOversizedMolfileText;
    } else if (!m_info.valid) {
        const InputKind kind = RecognizeInput(record.molfile);
        m_info.problem = NotMolfileText(kind);
    }
    ForgetBinaryName(record);
    return m_info;
}

}  // namespace molstruct::cli
