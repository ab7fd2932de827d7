#pragma once

namespace molstruct::io {

// The valence rules of SMILES. An atom of the organic subset (B, C, N, O, P, S, the halogens)
// has as many implicit hydrogens as bring its bond orders up to its lowest default valence that
// is not below them (B 3; C 4; N 3, 5; O 2; P 3, 5; S 2, 4, 6; halogens 1). Charged atoms take
// the valences of the atom with their number of valence electrons (N+ 4, O- 1, C+ 3).

// The implicit hydrogens of an uncharged atom of the organic subset with the given sum of bond
// orders; 0 for other elements or a sum above every default valence.
int ImpliedHydrogens(int atomicNumber, int bondOrderSum);

// Whether an aromatic atom takes a double bond in the Kekule form: `used` is the valence already
// spent (its bonds, aromatic ones counted once, and its hydrogens), and one more bond still fits
// its lowest default valence that is not below `used`.
bool TakesDoubleBond(int atomicNumber, int charge, int used);

}  // namespace molstruct::io
