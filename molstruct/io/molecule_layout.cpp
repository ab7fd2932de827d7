/*
 * Lays a molecule out in 2D by way of its table, then writes the new coordinates into its own
 * molfile text and parses that, so the rest of the text carries over.
 */
#include "molstruct/io/molecule_layout.h"

#include <string>
#include <utility>

#include "molstruct/io/molecule_table_of.h"
#include "molstruct/io/molfile_coordinates.h"
#include "molstruct/render/layout_2d.h"

namespace molstruct::io {

bool NeedsLayout(CMolecule& molecule) {
    // A 3D header mark settles it before any table is built.
    return MolfileHeaderSays3D(molecule.MolfileText().View()) ||
           molstruct::NeedsLayout(MoleculeTableOf(molecule));
}

std::unique_ptr<CMolecule> LaidOutMolecule(CMolecule& molecule) {
    MoleculeTable table = MoleculeTableOf(molecule);
    Layout2D(table);
    std::wstring text = MolfileWithCoordinates(molecule.MolfileText().View(), table);
    if (text.empty()) {
        return nullptr;
    }
    auto laidOut = std::make_unique<CMolecule>();
    laidOut->ParseLines(CString(std::move(text)));
    return laidOut;
}

}  // namespace molstruct::io
