#pragma once

#include <string_view>
#include <vector>

#include "molstruct/model/molfile_reader.h"

namespace molstruct {

class ElementCache;
class V3000Statements;

// The V3000 connection table: after the header and the counts line, "M  V30" lines from
// "BEGIN CTAB" to "END CTAB", a line ending in "-" continued by the next one. "COUNTS" gives
// the numbers of atoms and bonds; the ATOM block has one entry per atom (index, type, x, y, z,
// atom map, then KEY=value options, of which CHG, RAD, VAL and MASS are read), the BOND block one
// per bond (index, type, atom 1, atom 2, options, of which CFG is read). Atom indices are labels:
// bonds name their atoms by them, and the model numbers atoms by position. Other blocks are
// skipped.
//
// VAL=-1, no valence, becomes 15, the V2000 code for it, so that both formats give the same
// model; VAL=0 or none is the element's default valence.
//
// Only a connection table with as many atom and bond entries as announced, at least one atom,
// and an end line as the last line that is not blank after it is read; any other text leaves
// no atoms and no bonds.
class V3000Reader final : public MolfileReader {
  public:
    bool Read(MolfileLines lines, const MolfileRecords& records) const override;

  private:
    static bool readTable(MolfileLines& lines, List<Atom>& atoms, List<Bond>& bonds);
    static bool readAtoms(V3000Statements& statements, int count, List<Atom>& atoms,
                          std::vector<int>& labels);
    static bool readBonds(V3000Statements& statements, int count, List<Bond>& bonds);
    static int parseAtom(std::wstring_view entry, Atom& atom, const ElementCache& elements);
    static void parseBond(std::wstring_view entry, Bond& bond);
    static void numberBondAtoms(const std::vector<int>& labels, List<Bond>& bonds);
};

}  // namespace molstruct
