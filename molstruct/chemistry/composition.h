#pragma once
// The composition of a molecule: its formula in Hill order with the net charge, its net charge,
// and its monoisotopic and average masses. Every atom counts with its symbol (explicit hydrogen
// atoms as H, and D and T as the hydrogen isotopes they are), and each atom's implicit hydrogens
// (ImplicitHydrogenCounts, chemistry/implicit_hydrogens.h) count as H. An atom labelled with a
// mass number counts under its element in the formula and weighs its isotope's mass in both
// masses (chemistry/isotope_masses.h).
#include <string_view>
#include <vector>

#include "molstruct/model/molecule.h"
#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// Hill order: with carbon, C first, H second and the other symbols after them in alphabetical
// order; without carbon, every symbol in alphabetical order. A count of 1 is not written. The
// net charge follows: "+" or "-" for one, the sign and the number for more ("C2H7N+", "C6H5O-",
// "Fe+2"). An empty molecule has the empty formula.
MOLSTRUCT_API CString GetHillFormula(CMolecule& molecule);

// The sum of the atoms' formal charges.
MOLSTRUCT_API int GetNetCharge(CMolecule& molecule);

// The sum of the masses of the most abundant isotopes, in u, less the net charge times the
// electron's mass (0.000548579909 u): an ion weighs what a mass spectrometer weighs. Symbols
// that name no element (R groups, "*", "A", "Q") weigh nothing.
MOLSTRUCT_API double GetExactMass(CMolecule& molecule);

// The sum of the IUPAC standard atomic weights (conventional values), in g/mol. Symbols that
// name no element weigh nothing.
MOLSTRUCT_API double GetAverageMass(CMolecule& molecule);

struct MolecularComposition {
    CString formulaHill;
    double exactMass = 0.0;
    double averageMass = 0.0;
};

// GetHillFormula, GetExactMass and GetAverageMass from one count of the atoms.
MOLSTRUCT_API MolecularComposition GetComposition(CMolecule& molecule);
// The same with the implicit hydrogens of each atom counted already (ImplicitHydrogenCounts);
// a list that is not one count per atom is counted again.
MOLSTRUCT_API MolecularComposition GetComposition(CMolecule& molecule,
                                                  const std::vector<int>& hydrogens);

// One atom of a molecule given as a list: its symbol as written, mass number (0 for the natural
// mixture), formal charge and implicit hydrogens.
struct CompositionAtom {
    std::wstring_view symbol;
    int massNumber = 0;
    int charge = 0;
    int hydrogens = 0;
};

// The composition of the listed atoms, counted as a molecule's are.
MOLSTRUCT_API MolecularComposition GetComposition(const std::vector<CompositionAtom>& atoms);

}  // namespace molstruct
