#pragma once

#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// One functional group found by FindFunctionalGroups.
struct FunctionalGroup {
    std::vector<int> atoms;        // 0-based atom indices, ascending
    std::vector<int> environment;  // the unmarked carbons bonded to the atoms, ascending
    CString type;                  // canonical text of the group with its environment
    CString name;                  // the common name of the type; empty when it has none
};

// The functional groups of a molecule, found by marking and merging atoms:
// - marked are every heteroatom (any element but carbon and hydrogen, halogens included), the
//   carbons joined to a heteroatom by a non-aromatic double or triple bond, both carbons of a
//   non-aromatic C=C or C#C bond, acetal carbons (non-aromatic carbons with only single bonds
//   that are bonded to at least two O, N or S atoms that have only single bonds themselves),
//   and the carbons of three-membered rings of single bonds made of carbons and O, N or S;
// - bonded marked atoms are merged into one group, except that an aromatic heteroatom merges
//   only with non-aromatic neighbours: a pyridine or pyrrole nitrogen stays a group of its own,
//   an acyl group on a pyrrole nitrogen joins it;
// - a group's environment is the carbons bonded to it that are not marked.
// Groups are listed by their lowest atom index. Aromaticity is given per atom and per bond (bond
// index = position in the bond list); missing flags count as false. Bonds that name an atom
// outside the atom list are ignored, and so are atoms whose symbol names no element.
MOLSTRUCT_API std::vector<FunctionalGroup> FindFunctionalGroups(
    CMolecule& molecule, const std::vector<bool>& aromaticAtoms,
    const std::vector<bool>& aromaticBonds);

// The same with the aromatic bonds of the molfile (type 4) as the aromatic ones, and the atoms
// they join as the aromatic atoms.
MOLSTRUCT_API std::vector<FunctionalGroup> FindFunctionalGroups(CMolecule& molecule);

// The same with the aromaticity that PerceiveAromaticity finds (chemistry/aromaticity.h), from
// Kekule structures and aromatic bonds alike: the groups a chemist expects of any molfile.
MOLSTRUCT_API std::vector<FunctionalGroup> DetectFunctionalGroups(CMolecule& molecule);

}  // namespace molstruct
