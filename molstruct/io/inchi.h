#pragma once

#include "molstruct/platform/export.h"

#include <string>
#include <string_view>
#include <vector>

#include "molstruct/model/molecule_table.h"

namespace molstruct::io {

// A standard InChI and its InChIKey, with what the InChI library said about the molecule.
struct InchiResult {
    std::string inchi;                  // "InChI=1S/..."; empty when the library made none
    std::string key;                    // the InChIKey of inchi
    std::vector<std::string> warnings;  // the library's warnings, one a line
    std::string error;                  // why there is no InChI; empty on success
};

// The standard InChI of the table. Stereo comes from what the table holds: coordinates with
// the bonds' wedges, hashes and either-marks (2D or 3D), or none without coordinates. Atoms with
// hydrogens -1 get what their written valence leaves beside their bonds, or without one the
// implicit hydrogens the library adds for their valence; a stated count is passed as it is. The
// library runs in the InChI worker process; calls to it take turns, so this may be called from
// any thread. Without the worker the error says why it cannot be started.
MOLSTRUCT_API InchiResult InchiOf(const MoleculeTable& table);

// A molecule read from an InChI, without coordinates (hasCoordinates false: the caller lays it
// out). Each atom states its implicit hydrogens; deuterium and tritium among them become H atoms
// of mass 2 and 3. Stereo layers are not carried into the table, which has no coordinates to
// express them: a warning says so.
struct InchiTable {
    MoleculeTable table;
    std::vector<std::string> warnings;
    std::string error;  // why the text gave no molecule; empty on success
};

// Reads an InChI ("InChI=1S/..." or a non-standard "InChI=1/..."; white space around it is
// ignored). Texts longer than kMaxInchiLength, and texts whose outline is plainly no InChI, are
// refused without calling the library. The library reads the rest in the InChI worker, a process
// of its own, as it may crash or hang on a malformed InChI: then the error says so and this
// process goes on.
MOLSTRUCT_API InchiTable MoleculeTableOfInchi(std::string_view text);

inline constexpr std::size_t kMaxInchiLength = 100000;

}  // namespace molstruct::io
