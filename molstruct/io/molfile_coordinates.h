#pragma once
// New coordinates written into a molfile's own text, every other character kept.
#include <string>
#include <string_view>

#include "molstruct/model/molecule_table.h"

namespace molstruct::io {

// True when the header says the coordinates are 3D: "3D" in columns 21-22 of the second line.
bool MolfileHeaderSays3D(std::wstring_view text);

// The molfile text (V2000 or V3000) with the table's coordinates in place of each atom's, atom
// for atom, and a "3D" header mark turned into "2D". Empty when the text's atoms are not the
// table's atoms one for one, or an atom's coordinates do not fit its line.
std::wstring MolfileWithCoordinates(std::wstring_view text, const MoleculeTable& table);

}  // namespace molstruct::io
