#pragma once

#include "molstruct/containers/list.h"
#include "molstruct/model/atom.h"
#include "molstruct/model/bond.h"
#include "molstruct/model/molfile_lines.h"

namespace molstruct {

// What a reader fills: a molecule's atoms and bonds.
struct MolfileRecords {
    List<Atom>& atoms;
    List<Bond>& bonds;
};

// Reads one molfile format's connection table into the molecule model. One reader per format;
// ReaderFor chooses among them from the text.
class MolfileReader {
  public:
    MolfileReader() = default;
    MolfileReader(const MolfileReader&) = delete;
    MolfileReader& operator=(const MolfileReader&) = delete;
    virtual ~MolfileReader() = default;

    // Reads the atoms and bonds of lines into records; false when the lines are no molfile of
    // this format. Each reader says what it leaves in records then.
    virtual bool Read(MolfileLines lines, const MolfileRecords& records) const = 0;
};

// The reader of a text: V3000 when its counts line, the fourth, holds "V3000", else V2000.
const MolfileReader& ReaderFor(MolfileLines lines);

}  // namespace molstruct
