#pragma once

#include "molstruct/platform/export.h"

#include <string>

#include "molstruct/model/molecule_table.h"

namespace molstruct::io {

enum class MolfileVersion { kV2000, kV3000 };

// The version a molecule is written in: V2000, or V3000 when V2000 cannot hold it (more than 999
// atoms or bonds, a symbol longer than three letters, a charge beyond +-15, a coordinate or a
// mass number too wide for its column, a valence above 14).
MOLSTRUCT_API MolfileVersion ChooseMolfileVersion(const MoleculeTable& table);

// Appends the molecule as molfile text in the version ChooseMolfileVersion picks, from its name
// line to "M  END" and its line feed. Numbers are written with "." whatever the process locale.
//
// An atom's stated hydrogen count (TableAtom::hydrogens >= 0) is written as the atom's valence,
// the V2000 valence field or V3000 VAL=: the bond orders at the atom (an aromatic bond counting
// 1.5, rounded up) plus its hydrogens, or "no valence" (15, VAL=-1) for an atom without either:
// the format's total valence, from which a reader gives the atom exactly that many hydrogens.
// (This library's model reads the field as the valence before charge and radical, so it reads the
// count back exactly for atoms without either.) Atoms with hydrogens -1 leave them to the
// reader's valence rules.
//
// Throws std::invalid_argument, naming the atom or bond, for a molecule no molfile holds: a bond
// to an atom that is not in the table or from an atom to itself, a bond type below 1, an
// empty symbol or one with blanks or control characters, a coordinate that is not finite, a
// radical outside 0 to 3, a negative mass number or a hydrogen count below -1, a name of more
// than one line.
MOLSTRUCT_API void AppendMolfile(const MoleculeTable& table, std::string& out);
// The same in a given version; V2000 throws std::invalid_argument for a molecule it cannot hold.
MOLSTRUCT_API void AppendMolfile(const MoleculeTable& table, MolfileVersion version,
                                 std::string& out);

// The molfile text of the molecule (AppendMolfile into an empty string).
MOLSTRUCT_API std::string MolfileText(const MoleculeTable& table);

}  // namespace molstruct::io
