#pragma once
// The valence rules by which a molecule implies hydrogens. Internal.

namespace molstruct {

// The elements whose hydrogens are implied: B, C, N, O, F, P, S, Cl, Br, I and At.
bool HasImplicitHydrogens(int atomicNumber);

// The valence an atom's charge leaves it, from the valence of the neutral atom.
long long ChargedValence(int atomicNumber, long long valence, long long charge);

// The electrons a radical ("M  RAD" value) takes from bonding: one for a doublet, two for a
// singlet or a triplet (carbenes); none for any other value.
int RadicalElectrons(int radical);

}  // namespace molstruct
