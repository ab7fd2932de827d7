#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "molstruct/model/stereo_mark.h"

namespace molstruct {

// The tetrahedral configuration of an atom. Its neighbours in their reference order are the
// stated hydrogens (one, when the atom has one) first, then the bonded atoms by ascending index;
// looking from the first of them, the others go anticlockwise (as SMILES '@') or clockwise ('@@').
enum class Chirality : std::uint8_t { kNone, kAnticlockwise, kClockwise };

// The geometry of a double bond: its reference atoms on the same side or on opposite sides.
enum class DoubleBondGeometry : std::uint8_t { kNone, kCis, kTrans };

// One atom of a molecule on its way to or from text (a molfile, SMILES, InChI).
struct TableAtom {
    std::string symbol;  // the element symbol as written in a molfile ("C", "Cl", "*")
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    int charge = 0;
    int massNumber = 0;     // 0 for the natural isotope mixture
    int radical = 0;        // as in "M  RAD": 1 singlet, 2 doublet, 3 triplet
    int hydrogens = -1;     // hydrogens stated for the atom; -1 when its valence implies them
    int valence = -1;       // the total valence written for the atom; -1 when none is
    int atomClass = 0;      // a SMILES atom class; 0 when none
    bool aromatic = false;  // a member of an aromatic ring (SMILES lower case)
    Chirality chirality = Chirality::kNone;
};

// One bond; atoms are 0-based positions in the table's atoms.
struct TableBond {
    int atom1 = 0;
    int atom2 = 0;
    int type = 1;  // 1 to 3 the bond order, 4 aromatic (the molfile's bond types)
    StereoMark stereo = StereoMark::kNone;
    bool aromatic = false;  // a bond of an aromatic ring; type keeps its Kekule order 1 or 2
    // For a double bond with a known geometry: a neighbour of atom1 and one of atom2 (not the
    // bond's own atoms) and whether they are cis or trans.
    DoubleBondGeometry geometry = DoubleBondGeometry::kNone;
    int reference1 = -1;
    int reference2 = -1;
};

// A molecule as plain data: what the writers of molfiles and SMILES take and what the readers
// of SMILES and InChI give, before it becomes a CMolecule through its molfile text.
struct MoleculeTable {
    std::string name;  // the molfile's first line (UTF-8)
    std::vector<TableAtom> atoms;
    std::vector<TableBond> bonds;
    bool hasCoordinates = false;  // false: every atom at the origin, a layout is needed
};

// Whether an atom lies off the plane z = 0: the table is a 3D structure.
inline bool HasDepth(const MoleculeTable& table) {
    return std::any_of(table.atoms.begin(), table.atoms.end(),
                       [](const TableAtom& atom) { return atom.z != 0.0; });
}

}  // namespace molstruct
