#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "molstruct/model/molecule_table.h"
#include "molstruct/platform/export.h"

namespace molstruct::io {

// Why a SMILES could not be read.
struct MOLSTRUCT_API SmilesError {
    int position = 0;     // the 1-based character at fault; 0 when the fault lies in atoms
    std::string message;  // "position 7: ring bond 1 is never closed"
};

// A molecule read from SMILES, or the reason it could not be.
struct MOLSTRUCT_API SmilesReadResult {
    MoleculeTable table;
    std::optional<SmilesError> error;

    bool ok() const { return !error.has_value(); }
};

// The most atoms one SMILES may hold.
inline constexpr int kMaxSmilesAtoms = 100000;

// Reads one SMILES (OpenSMILES: the organic subset, bracket atoms, bonds, branches, ring
// closures 0-9 and %nn, dot-separated parts, '@'/'@@' and '/' '\' stereo). The table has no
// coordinates; every atom states its hydrogens; aromatic atoms and bonds keep their flags and
// the bonds their Kekule orders; '@'/'@@' become the chirality of the atom in the table's
// reference order, '/' '\' the geometry of the double bond they surround.
MOLSTRUCT_API SmilesReadResult ReadSmiles(std::string_view smiles);

}  // namespace molstruct::io
