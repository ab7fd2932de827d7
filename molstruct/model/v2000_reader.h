#pragma once

#include "molstruct/model/molfile_reader.h"

namespace molstruct {

// The V2000 connection table: a counts line, atom and bond lines of fixed columns, then the
// property block up to the end line. Every "M  CHG", "M  RAD" and "M  ISO" line that starts a
// line of the property block is read, each with at most 8 entries (the format's maximum; a
// larger count reads 8, and an entry is read only when the line reaches its value field). Any
// "M  CHG" or "M  RAD" line supersedes the atom block's charges: they are all 0 before the
// entries apply. A radical entry sets the atom's radical and leaves its charge to the charge
// entries; an isotope entry sets its mass number. Entries naming no atom are ignored, and a
// later entry for an atom replaces an earlier one of its kind. Any "M  ISO" line supersedes
// the atom block's mass differences. Each bond keeps the mark of its stereo field.
//
// A text without an end line as its last line that is not blank, or whose counts announce
// atom and bond lines that do not all lie before it, leaves records as they were. A count of
// atoms of 0 or below leaves no atoms, and the announced bonds as default ones.
class V2000Reader final : public MolfileReader {
  public:
    bool Read(MolfileLines lines, const MolfileRecords& records) const override;

  private:
    // Applies the property lines of the block that starts after `skip` lines.
    static void applyPropertyBlock(MolfileLines lines, int skip, List<Atom>& atoms);
};

}  // namespace molstruct
