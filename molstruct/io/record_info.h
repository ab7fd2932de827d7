#pragma once

#include "molstruct/platform/export.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "molstruct/chemistry/aromaticity.h"
#include "molstruct/chemistry/perception_budget.h"
#include "molstruct/groups/functional_group_finder.h"
#include "molstruct/groups/molecule_perceiver.h"
#include "molstruct/io/data_items.h"
#include "molstruct/io/sd_reader.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/cstring.h"

namespace molstruct {
class SubstructureMatcher;
}  // namespace molstruct

namespace molstruct::io {

// A mass as it is shown: rounded to 4 decimals, the digits a balance or a mass spectrometer
// reports, and the double nearest that decimal number (367.361, not 367.36100000000005).
inline double RoundedMass(double mass) {
    return std::round(mass * 1e4) / 1e4;
}

// One row of the bond table: user numbers and symbols of the two atoms, and the bond type.
struct MOLSTRUCT_API BondRow {
    long atom1 = 0;
    long atom2 = 0;
    CString symbol1;
    CString symbol2;
    long type = 0;
};

// The bond table as GetBondInfo gives it: row i is entry i of each column. The columns keep
// their storage from record to record; only the first size() rows count.
class MOLSTRUCT_API BondTable {
  public:
    std::size_t size() const { return m_rows; }
    bool empty() const { return m_rows == 0; }
    BondRow operator[](std::size_t row) const;
    long Atom1(std::size_t row) const { return m_atom1[row]; }
    long Atom2(std::size_t row) const { return m_atom2[row]; }
    const CString& Symbol1(std::size_t row) const { return m_symbol1[row]; }
    const CString& Symbol2(std::size_t row) const { return m_symbol2[row]; }
    long Type(std::size_t row) const { return m_types[row]; }

    // Fills the table with the rows of the molecule's GetBondInfo, read from its bonds and
    // atoms in place: no table for a molecule without bonds.
    void Read(CMolecule& molecule);
    void Clear() { m_rows = 0; }

  private:
    // Row row's end atom and symbol: the atom named by number, or user number 0 and no symbol
    // for a number outside the atom list.
    static void readEnd(CMolecule& molecule, int number, long& user, CString& symbol);

    std::vector<long> m_atom1;
    std::vector<long> m_atom2;
    std::vector<CString> m_symbol1;
    std::vector<CString> m_symbol2;
    std::vector<long> m_types;
    std::size_t m_rows = 0;
};

// What `molstruct info` reports about one record.
struct MOLSTRUCT_API RecordInfo {
    int number = 0;
    CString name;
    // A molfile without errors. Only such a record gets the values below the counts: those of a
    // text with errors (a charge code of 99, an unknown element) would be wrong.
    bool valid = false;
    std::vector<CString> problems;  // the errors, each naming its line
    std::vector<CString> warnings;  // what readers still accept, each naming its line
    int atoms = 0;
    int bonds = 0;
    CString formula;                      // Hill order with the net charge
    double weight = 0.0;                  // average mass, rounded to 4 decimals
    std::vector<CString> symbols;         // per atom, when asked for
    std::vector<int> hydrogens;           // implicit hydrogens per atom
    bool hasRings = false;                // rings were looked for
    std::vector<std::vector<int>> rings;  // the smallest set of smallest rings, 0-based atoms
    // False when the perception spent its work budget in the smallest rings: the rings are
    // those found up to there.
    bool ringsComplete = true;
    BondTable bondTable;
    // The perceived chemistry beyond the rings, when asked for: the aromatic atoms and the
    // functional groups (0-based atom indices) and the exact mass (4 decimals).
    bool hasExtended = false;
    std::vector<int> aromaticAtoms;
    std::vector<FunctionalGroup> functionalGroups;
    double exactMass = 0.0;
    // The stage whose work budget ran out ("" when the perception completed): its values and
    // those after it are what was found up to there.
    std::string perceptionStopped;
    std::int64_t perceptionBudget = 0;
    // The molecule's own formula, weight and ring walk, when asked for.
    bool hasHostValues = false;
    CString hostFormula;
    double hostWeight = 0.0;
    std::vector<std::vector<int>> hostRings;  // in key order
    // False when the ring walk spent its work budget (ringBudget units) first.
    bool hostRingsComplete = true;
    std::int64_t ringBudget = 0;
    bool hasData = false;        // the data items were read
    std::vector<DataItem> data;  // in file order, the first item of each name
    bool dataOversized = false;  // they passed the reader's limit and were not kept
    std::string problem;         // why the record is not a molfile, when it is not
    // The unique matches of the pattern asked for (0-based atoms in pattern order), at most
    // InspectOptions::maxMatches of them; none for a record that is not a sound molfile.
    bool hasMatches = false;
    std::vector<std::vector<int>> matches;
    // The canonical SMILES, standard InChI and InChIKey of a valid record, when asked for; the
    // InChI and key are empty when the InChI library made none (the warnings say why).
    bool hasIdentifiers = false;
    std::string smiles;
    std::string inchi;
    std::string inchiKey;

    // Back to an empty summary; the lists keep their storage.
    void Clear();
};

// What Inspect gathers besides the counts, formula, weight, hydrogens and bond table.
struct MOLSTRUCT_API InspectOptions {
    bool rings = true;        // the smallest rings
    bool symbols = true;      // the symbol of each atom, which only the summary names
    bool data = false;        // the data items
    bool extended = false;    // the perceived chemistry: aromaticity, groups, exact mass
    bool hostValues = false;  // the molecule's own formula, weight and ring walk
    const SubstructureMatcher* matcher = nullptr;  // the pattern whose matches are listed
    std::size_t maxMatches = 1000;
    bool identifiers = false;  // the canonical SMILES, InChI and InChIKey
};

// Reads records into one molecule and gathers their summaries. The molecule and the summary,
// bond table included, are kept from record to record, so that their storage is reused; one
// inspector serves one thread.
class MOLSTRUCT_API RecordInspector {
  public:
    // Each record's perception may spend perceptionBudget units of work.
    explicit RecordInspector(std::int64_t perceptionBudget = kDefaultPerceptionBudget)
        : m_perceiver(perceptionBudget) {}

    // The summary of the record, valid until the next call. Messages of the library name the
    // file and record.
    const RecordInfo& Inspect(const SdRecordView& record, const std::string& fileName,
                              InspectOptions options);

  private:
    void ReadMolecule(const SdRecordView& record, InspectOptions options);
    // Empties the name of a record that is no molfile when its bytes are not text.
    void ForgetBinaryName(const SdRecordView& record);
    // False when the text, split into m_lines, has errors; they and its warnings go to the
    // summary.
    bool Validate(bool stoppedAtLongLine);
    void ReadAtoms(bool withSymbols);
    void ReadHostValues(bool withRings);
    void ReadPerception(InspectOptions options);
    void ReadComposition(bool withExactMass);
    void ReadData(const SdRecordView& record, InspectOptions options);
    void ReadMatches(InspectOptions options);
    void ReadIdentifiers();

    CMolecule m_molecule;
    RecordInfo m_info;
    MoleculePerceiver m_perceiver;
    AromaticityPerceiver m_aromaticity;  // for the matches' view of the molecule
    // The last record's smallest rings and groups while the summary is cleared: copied over,
    // their elements keep their storage.
    std::vector<std::vector<int>> m_lastRings;
    std::vector<FunctionalGroup> m_lastGroups;
    // The record's lines, split once for the check and the parse.
    std::vector<std::wstring_view> m_lines;
};

}  // namespace molstruct::io
