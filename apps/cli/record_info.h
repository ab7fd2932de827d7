#pragma once

#include <string>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/cstring.h"
#include "sd_reader.h"

namespace molstruct::cli {

// One row of the bond table: user numbers and symbols of the two atoms, and the bond type.
struct BondRow {
    long atom1 = 0;
    long atom2 = 0;
    CString symbol1;
    CString symbol2;
    long type = 0;
};

// What `molstruct info` reports about one record.
struct RecordInfo {
    int number = 0;
    CString name;
    bool valid = false;
    int atoms = 0;
    int bonds = 0;
    CString formula;
    double weight = 0.0;
    std::vector<CString> symbols;         // per atom
    std::vector<int> hydrogens;           // implicit hydrogens per atom
    bool hasRings = false;                // rings were looked for
    std::vector<std::vector<int>> rings;  // 0-based atom indices, in key order
    std::vector<BondRow> bondTable;
    std::string problem;  // why the record is not a molfile, when it is not

    // Back to an empty summary; the lists keep their storage.
    void Clear();
};

// Reads records into one molecule and gathers their summaries. The molecule, the bond table's
// arrays and the summary are kept from record to record, so that their storage is reused; one
// inspector serves one thread.
class RecordInspector {
  public:
    // The summary of the record, valid until the next call. Messages of the library name the
    // file and record.
    const RecordInfo& Inspect(const SdRecordView& record, const std::string& fileName,
                              bool withRings);

  private:
    void ReadMolecule(const SdRecordView& record, bool withRings);
    void ReadAtoms();
    void ReadRings();
    void ReadBondTable();

    CMolecule m_molecule;
    RecordInfo m_info;
    CString m_text;
    Array<long> m_numbers1;
    Array<long> m_numbers2;
    Array<CString> m_symbols1;
    Array<CString> m_symbols2;
    Array<wchar_t> m_types;
};

}  // namespace molstruct::cli
