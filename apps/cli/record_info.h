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
};

// Reads the record's molfile into molecule and gathers its summary. Messages of the library
// name the file and record.
RecordInfo InspectRecord(const SdRecordView& record, const std::string& fileName,
                         CMolecule& molecule, bool withRings);

}  // namespace molstruct::cli
