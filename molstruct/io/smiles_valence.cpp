#include "molstruct/io/smiles_valence.h"

#include <array>
#include <cstdlib>
#include <span>

namespace molstruct::io {

namespace {

constexpr std::array<int, 1> kOne = {1};
constexpr std::array<int, 1> kTwo = {2};
constexpr std::array<int, 1> kThree = {3};
constexpr std::array<int, 1> kFour = {4};
constexpr std::array<int, 2> kThreeFive = {3, 5};
constexpr std::array<int, 3> kTwoFourSix = {2, 4, 6};

// The default valences of an uncharged atom, lowest first; empty for elements without any.
std::span<const int> DefaultValences(int atomicNumber) {
    switch (atomicNumber) {
        case 5:
            return kThree;
        case 6:
        case 14:
            return kFour;
        case 7:
        case 15:
        case 33:
            return kThreeFive;
        case 8:
            return kTwo;
        case 16:
        case 34:
        case 52:
            return kTwoFourSix;
        case 9:
        case 17:
        case 35:
        case 53:
            return kOne;
        default:
            return {};
    }
}

// How a charge moves the valences: atoms right of carbon gain one per positive charge, carbon
// and its group lose one per charge of either sign, boron gains one per negative charge.
int ValenceShift(int atomicNumber, int charge) {
    switch (atomicNumber) {
        case 5:
            return -charge;
        case 6:
        case 14:
            return -std::abs(charge);
        default:
            return charge;
    }
}

// The lowest valence not below `used`, or -1 when there is none.
int FittingValence(int atomicNumber, int charge, int used) {
    const int shift = ValenceShift(atomicNumber, charge);
    for (const int valence : DefaultValences(atomicNumber)) {
        if (valence + shift >= used) {
            return valence + shift;
        }
    }
    return -1;
}

}  // namespace

int ImpliedHydrogens(int atomicNumber, int bondOrderSum) {
    const int valence = FittingValence(atomicNumber, 0, bondOrderSum);
    return valence < 0 ? 0 : valence - bondOrderSum;
}

bool TakesDoubleBond(int atomicNumber, int charge, int used) {
    return FittingValence(atomicNumber, charge, used) >= used + 1;
}

}  // namespace molstruct::io
