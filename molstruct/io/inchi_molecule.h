#pragma once
// Molecules from InChI and the InChI of molecules.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "molstruct/io/inchi.h"
#include "molstruct/io/smiles_molecule.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/export.h"

namespace molstruct::io {

// The molfile text of an InChI, with the library's warnings, or the reason it has none.
struct MOLSTRUCT_API InchiMolfile {
    std::string molfile;
    std::vector<std::string> warnings;
    std::string error;  // empty on success

    bool ok() const { return error.empty(); }
};

// Reads the InChI and writes it as a molfile named name, laid out in 2D unless asked not to;
// each atom's hydrogens are written as its valence.
MOLSTRUCT_API InchiMolfile MolfileOfInchi(std::string_view text, std::string_view name = {},
                                          SmilesLayout layout = SmilesLayout::kLaidOut);

// A molecule read from an InChI, or the reason it could not be.
struct MOLSTRUCT_API InchiMolecule {
    std::unique_ptr<CMolecule> molecule;  // null with an error
    std::vector<std::string> warnings;
    std::string error;

    bool ok() const { return error.empty(); }
};

// The molecule of MolfileOfInchi's text.
MOLSTRUCT_API InchiMolecule MoleculeOfInchi(std::string_view text, std::string_view name = {},
                                            SmilesLayout layout = SmilesLayout::kLaidOut);

// The standard InChI and InChIKey of the molecule, each atom with the hydrogens the molecule
// gives it; stereo from its coordinates and wedges.
MOLSTRUCT_API InchiResult InchiOf(CMolecule& molecule);

}  // namespace molstruct::io
