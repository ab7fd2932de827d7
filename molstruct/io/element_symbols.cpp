/*
 * Translates between element symbols and atomic numbers through one table indexed by atomic
 * number, so the two directions can't disagree.
 */
#include "molstruct/io/element_symbols.h"

#include <array>

namespace molstruct::io {

namespace {

// The position is the atomic number: "C" is at index 6. The 119 entries are "*" at 0 and the
// elements 1 to 118; one left out would shift all after it.
constexpr std::array<std::string_view, 119> kSymbols = {
    "*",  "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si",
    "P",  "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu",
    "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru",
    "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr",
    "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",
    "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac",
    "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf",
    "Db", "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};

}  // namespace

// Scans for an exact, case-sensitive match: "Cl" gives 17, "*" gives 0, "CL" or an empty symbol
// gives -1.
int AtomicNumber(std::string_view symbol) {
    for (std::size_t number = 0; number < kSymbols.size(); ++number) {
        if (kSymbols[number] == symbol) {
            return static_cast<int>(number);
        }
    }
    return -1;
}

std::string_view ElementSymbol(int atomicNumber) {
    // Zero, negative and too large numbers all give "*", so the -1 of AtomicNumber can be passed
    // in.
    if (atomicNumber < 1 || atomicNumber >= static_cast<int>(kSymbols.size())) {
        return kSymbols[0];
    }
    return kSymbols[static_cast<std::size_t>(atomicNumber)];
}

}  // namespace molstruct::io
