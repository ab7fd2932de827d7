#pragma once
// Molecules from SMILES and SMILES of molecules.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "molstruct/io/smiles_reader.h"
#include "molstruct/model/molecule.h"
#include "molstruct/model/molecule_table.h"
#include "molstruct/platform/export.h"

namespace molstruct::io {

// The molfile text of a SMILES, or the reader's reason it has none.
struct MOLSTRUCT_API SmilesMolfile {
    std::string molfile;
    std::optional<SmilesError> error;

    bool ok() const { return !error.has_value(); }
};

// Whether the molecule's atoms get 2D coordinates from the layout, or all stay at the origin, or
// are laid out only when the molecule states stereo (chiral atoms, double-bond geometries), so
// that its SMILES and InChI, which read stereo from the drawing, keep it.
enum class SmilesLayout { kLaidOut, kNone, kForStereo };

// The molfile text of a table a structure reader made, whose atoms state their hydrogens: laid
// out in 2D with wedges for its chiral atoms and either-flags for double bonds of unknown
// geometry when asked, each atom's hydrogens written as its valence where the valence rules would
// not give them anyway.
MOLSTRUCT_API std::string MolfileOfReadTable(MoleculeTable& table, SmilesLayout layout);

// Reads the SMILES and writes it as a molfile named name (V2000, or V3000 when V2000 cannot hold
// it): laid out in 2D with wedges for its chiral atoms and either-flags for double bonds of
// unknown geometry, each atom's hydrogens written as its valence.
MOLSTRUCT_API SmilesMolfile MolfileOfSmiles(std::string_view smiles, std::string_view name = {},
                                            SmilesLayout layout = SmilesLayout::kLaidOut);

// A molecule read from a SMILES, or the reader's reason it could not be.
struct MOLSTRUCT_API SmilesMolecule {
    std::unique_ptr<CMolecule> molecule;  // null with an error
    std::optional<SmilesError> error;

    bool ok() const { return !error.has_value(); }
};

// The molecule of MolfileOfSmiles's text.
MOLSTRUCT_API SmilesMolecule MoleculeOfSmiles(std::string_view smiles, std::string_view name = {},
                                              SmilesLayout layout = SmilesLayout::kLaidOut);

// The molecule as the SMILES writers take it: each atom states the hydrogens the molecule gives
// it, chiral atoms and double bonds have the stereo their wedges and coordinates show, and rings
// are aromatic as their Kekule bond orders make them.
MOLSTRUCT_API MoleculeTable SmilesTableOf(CMolecule& molecule);

enum class SmilesForm { kCanonical, kAsDrawn };

// The SMILES of the molecule, canonical or in its atom order, with the stereo its wedges and
// coordinates show.
MOLSTRUCT_API std::string SmilesOf(CMolecule& molecule, SmilesForm form = SmilesForm::kCanonical);

}  // namespace molstruct::io
