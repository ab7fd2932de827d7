#pragma once

#include "molstruct/model/molfile_reader.h"

namespace molstruct {

// The V2000 connection table: a counts line, atom and bond lines of fixed columns, charges and
// radicals from the first "M  CHG" and "M  RAD" lines of the molecule's text.
//
// A text without an end line as its last line that is not blank, or whose counts announce
// atom and bond lines that do not all lie before it, leaves records as they were. A count of
// atoms of 0 or below leaves no atoms, and the announced bonds as default ones.
class V2000Reader final : public MolfileReader {
  public:
    bool Read(MolfileLines lines, const MolfileRecords& records) const override;
};

}  // namespace molstruct
