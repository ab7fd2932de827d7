#include "molstruct/model/element_symbols.h"

#include <array>

namespace molstruct {

namespace {

constexpr std::array<std::string_view, 119> kSymbols = {
    "*",  "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si",
    "P",  "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu",
    "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru",
    "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr",
    "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",
    "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac",
    "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf",
    "Db", "Sg", "Bh", "Hs", "Mt", "Ds", "Rg", "Cn", "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};

// The atomic number of each symbol by its letters: the capital's row, then 0 for a symbol of one
// letter or the small letter's place plus one.
struct SymbolIndex {
    std::array<std::array<unsigned char, 27>, 26> numbers{};
};

constexpr SymbolIndex MakeSymbolIndex() {
    SymbolIndex index;
    for (std::size_t number = 1; number < kSymbols.size(); ++number) {
        const std::string_view symbol = kSymbols[number];
        const std::size_t second =
            symbol.size() == 2 ? static_cast<std::size_t>(symbol[1] - 'a') + 1 : 0;
        index.numbers[static_cast<std::size_t>(symbol[0] - 'A')][second] =
            static_cast<unsigned char>(number);
    }
    return index;
}

constexpr SymbolIndex kSymbolIndex = MakeSymbolIndex();

}  // namespace

int AtomicNumber(std::string_view symbol) {
    if (symbol == "*") {
        return 0;
    }
    if (symbol.empty() || symbol.size() > 2 || symbol[0] < 'A' || symbol[0] > 'Z') {
        return -1;
    }
    std::size_t second = 0;
    if (symbol.size() == 2) {
        if (symbol[1] < 'a' || symbol[1] > 'z') {
            return -1;
        }
        second = static_cast<std::size_t>(symbol[1] - 'a') + 1;
    }
    const int number = kSymbolIndex.numbers[static_cast<std::size_t>(symbol[0] - 'A')][second];
    return number > 0 ? number : -1;
}

std::string_view ElementSymbol(int atomicNumber) {
    if (atomicNumber < 1 || atomicNumber >= static_cast<int>(kSymbols.size())) {
        return kSymbols[0];
    }
    return kSymbols[static_cast<std::size_t>(atomicNumber)];
}

}  // namespace molstruct
