#pragma once
// The valence rules by which a molecule implies hydrogens. Internal.

namespace molstruct {

// The elements whose hydrogens are implied: B, C, N, O, F, P, S, Cl, Br, I and At.
bool HasImplicitHydrogens(int atomicNumber);

// The valence an atom's charge leaves it, from the valence of the neutral atom.
long long ChargedValence(int atomicNumber, long long valence, long long charge);

}  // namespace molstruct
