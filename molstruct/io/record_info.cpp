/*
 * Gathers the summary of one record at a time: the text is decoded, split into lines, checked and
 * parsed into a molecule that is reused, and the chemistry is then read from that molecule.
 * Inspect drives the work and ReadMolecule sets the order of its steps, which pass results along
 * through m_lines, m_molecule and m_info. ReadAtoms has to run before ReadComposition, which takes
 * the hydrogens it stored. When parsing or one of the later steps throws, Inspect starts the
 * summary again and reports the exception as the record's problem.
 */
#include "molstruct/io/record_info.h"

#include "molstruct/io/inchi_molecule.h"
#include "molstruct/io/smiles_molecule.h"

#include <cmath>
#include <exception>
#include <utility>

#include "molstruct/chemistry/atom_fields.h"
#include "molstruct/chemistry/composition.h"
#include "molstruct/chemistry/implicit_hydrogens.h"
#include "molstruct/io/input_kind.h"
#include "molstruct/io/reading_context.h"
#include "molstruct/io/structure_molfile.h"
#include "molstruct/io/text_encoding.h"
#include "molstruct/model/molfile_lines.h"
#include "molstruct/model/molfile_validation.h"
#include "molstruct/search/molecule_view.h"
#include "molstruct/search/substructure_matcher.h"

namespace molstruct::io {

// The row must be below size(): the columns may be longer, and entries past it are left from an
// earlier record.
BondRow BondTable::operator[](std::size_t row) const {
    return BondRow{Atom1(row), Atom2(row), Symbol1(row), Symbol2(row), Type(row)};
}

// Bonds number their atoms from 1 and the atom list counts from 0: number 3 reads index 2, and
// number 0 becomes -1 and counts as outside the list.
void BondTable::readEnd(CMolecule& molecule, int number, long& user, CString& symbol) {
    const int index = number - 1;
    if (index < 0 || index >= molecule.GetNumAtoms()) {
        // Both outputs are overwritten here as well, because the columns are reused and would
        // otherwise show an atom of an earlier record.
        user = 0;
        symbol.Empty();
        return;
    }
    const Atom& atom = molecule.GetAtomAt(index);
    user = atom.GetUserNumber();
    symbol = AtomSymbol(atom);
}

void BondTable::Read(CMolecule& molecule) {
    m_rows = static_cast<std::size_t>(molecule.GetNumBonds());
    // The five columns grow together, so the size of the first stands for the others, and they do
    // not shrink: after a record with 30 bonds, one with 12 keeps 30 entries and sets m_rows to
    // 12.
    if (m_atom1.size() < m_rows) {
        m_atom1.resize(m_rows);
        m_atom2.resize(m_rows);
        m_symbol1.resize(m_rows);
        m_symbol2.resize(m_rows);
        m_types.resize(m_rows);
    }
    for (std::size_t row = 0; row < m_rows; ++row) {
        const Bond& bond = molecule.GetBondAt(static_cast<int>(row));
        readEnd(molecule, bond.GetAtom1(), m_atom1[row], m_symbol1[row]);
        readEnd(molecule, bond.GetAtom2(), m_atom2[row], m_symbol2[row]);
        // The type as GetBondInfo's array of characters holds it.
        m_types[row] = static_cast<wchar_t>(static_cast<unsigned short>(bond.GetOrder()));
    }
}

// Inspect reuses one summary, so a field added to RecordInfo needs a line here too, or its value
// would carry over to the next record.
void RecordInfo::Clear() {
    number = 0;
    name.Empty();
    valid = false;
    problems.clear();
    warnings.clear();
    hasIdentifiers = false;
    smiles.clear();
    inchi.clear();
    inchiKey.clear();
    atoms = 0;
    bonds = 0;
    formula.Empty();
    weight = 0.0;
    symbols.clear();
    hydrogens.clear();
    hasRings = false;
    rings.clear();
    // Complete is the resting state: where no rings were looked for, no search was cut short.
    ringsComplete = true;
    bondTable.Clear();
    hasExtended = false;
    aromaticAtoms.clear();
    functionalGroups.clear();
    exactMass = 0.0;
    perceptionStopped.clear();
    perceptionBudget = 0;
    hasHostValues = false;
    hostFormula.Empty();
    hostWeight = 0.0;
    hostRings.clear();
    hostRingsComplete = true;
    ringBudget = 0;
    hasData = false;
    data.clear();
    dataOversized = false;
    hasMatches = false;
    matches.clear();
    problem.clear();
}

// The result judges the whole problems list, so the list must be empty on entry; the Clear in
// Inspect sees to that. Warnings alone leave the result true.
bool RecordInspector::Validate(bool stoppedAtLongLine) {
    for (const MolfileProblem& problem : ValidateMolfileLines(m_lines, stoppedAtLongLine)) {
        const bool error = problem.severity == MolfileProblem::Severity::kError;
        (error ? m_info.problems : m_info.warnings).push_back(problem.message);
    }
    return m_info.problems.empty();
}

void RecordInspector::ReadAtoms(bool withSymbols) {
    const auto count = static_cast<std::size_t>(m_info.atoms);
    const std::vector<int> hydrogens = ImplicitHydrogenCounts(m_molecule);
    // The hydrogens are stored even when no symbols are wanted, because the formula and masses are
    // computed from them.
    m_info.hydrogens.assign(hydrogens.begin(), hydrogens.end());
    if (!withSymbols) {
        return;
    }
    m_info.symbols.reserve(count);
    for (int i = 0; i < m_info.atoms; ++i) {
        m_info.symbols.push_back(m_molecule.GetAtomAt(i).GetId());
    }
}

void RecordInspector::ReadHostValues(bool withRings) {
    m_info.hostFormula = m_molecule.GetFormula();
    m_info.hostWeight = m_molecule.GetMolWt();
    if (!withRings) {
        return;
    }
    Hash<int, Array<int>> rings;
    m_molecule.GetRings(rings);
    // The status belongs to the class and describes the latest search, so it is read right after
    // GetRings, before another search can replace it.
    const CMolecule::RingSearchStatus status = CMolecule::GetLastRingSearchStatus();
    m_info.hostRingsComplete = status.complete;
    m_info.ringBudget = status.budget;
    m_info.hostRings.reserve(static_cast<std::size_t>(rings.GetCount()));
    for (int n = 0; n < rings.GetCount(); ++n) {
        const Array<int>& ring = rings.GetValueAt(n);
        std::vector<int> atoms;
        atoms.reserve(static_cast<std::size_t>(ring.GetSize()));
        for (int k = 0; k < ring.GetSize(); ++k) {
            atoms.push_back(ring[k]);
        }
        m_info.hostRings.push_back(std::move(atoms));
    }
}

// The smallest rings, and with them the aromaticity and groups when asked for: without them
// only the rings' stage runs.
void RecordInspector::ReadPerception(InspectOptions options) {
    const MoleculePerception& perception =
        options.extended ? m_perceiver.Perceive(m_molecule) : m_perceiver.PerceiveRings(m_molecule);
    const PerceptionStage stopped = perception.status.stopped;
    if (options.rings) {
        // Inspect put the last record's rings aside before Clear could destroy them. Swapping them
        // back lets assign copy into inner vectors that already have storage; the old contents are
        // overwritten.
        m_info.rings.swap(m_lastRings);
        m_info.rings.assign(perception.smallestRings.begin(), perception.smallestRings.end());
        // A stop in another stage leaves the rings complete, so with extended options
        // perceptionStopped can name a stage while ringsComplete is true.
        m_info.ringsComplete = stopped != PerceptionStage::kSmallestRings;
    }
    m_info.perceptionBudget = perception.status.budget;
    // ReadMolecule calls this for rings or extended, so without extended the rings were asked for
    // and ringsComplete was set just above from this record.
    if (!options.extended) {
        // Without the later stages, only the rings' stage counts as stopped.
        m_info.perceptionStopped = m_info.ringsComplete ? "" : PerceptionStageName(stopped);
        return;
    }
    m_info.perceptionStopped = PerceptionStageName(stopped);
    const std::vector<bool>& aromatic = perception.aromaticity.atoms;
    // One flag per atom becomes a list of indices: false, true, true gives 1 and 2.
    for (std::size_t i = 0; i < aromatic.size(); ++i) {
        if (aromatic[i]) {
            m_info.aromaticAtoms.push_back(static_cast<int>(i));
        }
    }
    m_info.functionalGroups.swap(m_lastGroups);
    m_info.functionalGroups.assign(perception.functionalGroups.begin(),
                                   perception.functionalGroups.end());
}

// After ReadAtoms: the Hill formula counts the implicit hydrogens it gathered.
void RecordInspector::ReadComposition(bool withExactMass) {
    MolecularComposition composition = GetComposition(m_molecule, m_info.hydrogens);
    m_info.formula = std::move(composition.formulaHill);
    m_info.weight = RoundedMass(composition.averageMass);
    if (withExactMass) {
        m_info.exactMass = RoundedMass(composition.exactMass);
    }
}

// A record with errors, or one that is not a molfile, reports its counts only: the chemistry of
// a broken or rejected text means nothing.
void RecordInspector::ReadMolecule(const SdRecordView& record, InspectOptions options) {
    // An oversized record goes on with an empty text, so it ends without atoms and Inspect
    // supplies its problem.
    CString text = record.oversized ? CString() : DecodeInputText(record.molfile);
    // A decoded text as long as its bytes holds one character per byte (decoding never makes
    // more characters than bytes), so the bytes show its line feeds.
    const std::string_view bytes = record.molfile;
    // Line feeds found in the bytes are good as positions in the text while both have the same
    // length. A character of several bytes makes the text shorter, and the split then has to
    // search the text itself.
    const bool stoppedAtLongLine = text.View().size() == bytes.size()
                                       ? SplitMolfileText(text.View(), bytes, m_lines)
                                       : SplitMolfileText(text.View(), m_lines);
    // The check is skipped for an oversized record, whose empty text would add errors that hide
    // the real reason. Such a record counts as sound here, and the test for atoms below is what
    // keeps it from being valid.
    const bool sound = record.oversized || Validate(stoppedAtLongLine);
    // The lines are views into the text, which is given up here, so Validate has to read them
    // before this call.
    m_molecule.ParseLines(std::move(text), m_lines);
    // ParseLines keeps the text exactly when it read at least one atom, and a rejected text
    // leaves no atoms: this is "GetMolfileString() is not empty" without copying the text.
    m_info.atoms = m_molecule.GetNumAtoms();
    m_info.bonds = m_molecule.GetNumBonds();
    m_info.valid = m_info.atoms > 0 && sound;
    if (!m_info.valid) {
        return;
    }
    ReadAtoms(options.symbols);
    m_info.bondTable.Read(m_molecule);
    ReadComposition(options.extended);
    if (options.rings || options.extended) {
        ReadPerception(options);
    }
    if (options.hostValues) {
        ReadHostValues(options.rings);
    }
    ReadMatches(options);
    if (options.identifiers) {
        ReadIdentifiers();
    }
}

void RecordInspector::ReadMatches(InspectOptions options) {
    if (options.matcher == nullptr) {
        return;
    }
    const MoleculeView view(m_molecule, m_aromaticity);
    // Caught here so that a spent budget costs the matches alone; an exception leaving this method
    // would cost the record the values gathered before it.
    try {
        for (AtomMatch& match : options.matcher->FindAll(view, {true, options.maxMatches})) {
            m_info.matches.push_back(std::move(match));
        }
    } catch (const MatchBudgetExceeded& stopped) {
        // No matches are listed, and the warning says why.
        m_info.warnings.push_back(DecodeInputText(stopped.what()));
    }
}

void RecordInspector::ReadIdentifiers() {
    m_info.smiles = SmilesOf(m_molecule);
    InchiResult inchi = InchiOf(m_molecule);
    // Messages about the InChI go to the warnings, not the problems: the record has already been
    // found valid and stays so without an InChI.
    for (const std::string& warning : inchi.warnings) {
        m_info.warnings.push_back(DecodeInputText("InChI: " + warning));
    }
    if (!inchi.error.empty()) {
        m_info.warnings.push_back(DecodeInputText("no InChI: " + inchi.error));
    }
    m_info.inchi = std::move(inchi.inchi);
    m_info.inchiKey = std::move(inchi.key);
}

// Works from the raw record and not the molecule, so that Inspect can call it before the parse and
// again after a failure.
void RecordInspector::ReadData(const SdRecordView& record, InspectOptions options) {
    if (!options.data) {
        return;
    }
    m_info.hasData = true;
    m_info.dataOversized = record.dataOversized;
    ReadDataItems(record.data, m_info.data);
    KeepFirstOfEachName(m_info.data);
}

// Needs the final atom count, so Inspect calls it after ReadMolecule or, on a failure, after Clear
// has set the count to 0.
void RecordInspector::ForgetBinaryName(const SdRecordView& record) {
    // A molfile keeps its name whatever bytes it holds; bytes that are not text are no name.
    if (m_info.atoms == 0 && ShownName(record.name, record.molfile).empty()) {
        m_info.name.Empty();
    }
}

const RecordInfo& RecordInspector::Inspect(const SdRecordView& record, const std::string& fileName,
                                           InspectOptions options) {
    const ReadingContext context(fileName, record.number);
    // Lists are put aside when they hold something. After a record without rings, m_lastRings thus
    // keeps the storage of an earlier record instead of trading it for an empty list.
    if (!m_info.rings.empty()) {
        m_lastRings.swap(m_info.rings);
    }
    if (!m_info.functionalGroups.empty()) {
        m_lastGroups.swap(m_info.functionalGroups);
    }
    m_info.Clear();
    m_info.number = record.number;
    m_info.name = DecodeInputText(record.name);
    // These flags say what was asked for, not what was found: a record with errors has them set
    // beside empty lists.
    m_info.hasRings = options.rings;
    m_info.hasExtended = options.extended;
    m_info.hasHostValues = options.hostValues;
    m_info.hasMatches = options.matcher != nullptr;
    m_info.hasIdentifiers = options.identifiers;
    ReadData(record, options);
    try {
        ReadMolecule(record, options);
    } catch (const std::exception& error) {
        const CString name = m_info.name;
        // The exception may have come halfway through, so the values gathered so far are dropped.
        // That also drops the name, flags and data items, which is why the name is saved first and
        // the rest is set again.
        m_info.Clear();
        m_info.number = record.number;
        m_info.name = name;
        m_info.hasRings = options.rings;
        m_info.hasExtended = options.extended;
        m_info.hasHostValues = options.hostValues;
        m_info.hasMatches = options.matcher != nullptr;
        m_info.hasIdentifiers = options.identifiers;
        ReadData(record, options);
        m_info.problem = std::string("the library failed on it: ") + error.what();
        m_info.problems.push_back(DecodeInputText(m_info.problem));
        ForgetBinaryName(record);
        return m_info;
    }
    // Oversized is tested first because such a record has no atoms either, and would otherwise be
    // described as text that is not a molfile.
    if (record.oversized) {
        m_info.problem = kOversizedMolfileText;
    } else if (!record.problem.empty()) {
        // The structure's reader says what is wrong; there are no molfile lines to name.
        m_info.problem = record.problem;
        m_info.problems.clear();
        m_info.warnings.clear();
    } else if (m_info.atoms == 0) {
        const InputKind kind = RecognizeInput(record.molfile);
        m_info.problem = NotMolfileText(kind);
        // Text of another format, or bytes, has no lines of a molfile to name.
        if (kind != InputKind::kUnknown) {
            m_info.problems.clear();
            m_info.warnings.clear();
        }
    }
    // Gives a record that is not valid at least one problem. For text recognized as another format
    // the list was just emptied, so the general reason becomes its one entry.
    if (!m_info.valid && m_info.problems.empty()) {
        m_info.problems.push_back(DecodeInputText(m_info.problem));
    }
    // The structure's warnings are added last because the branches above may clear the list.
    if (record.problem.empty()) {
        for (const std::string_view warning : StructureWarningLines(record.warnings)) {
            m_info.warnings.push_back(DecodeInputText(warning));
        }
    }
    ForgetBinaryName(record);
    return m_info;
}

}  // namespace molstruct::io
