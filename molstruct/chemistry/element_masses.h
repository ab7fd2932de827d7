#pragma once
// Masses of the elements for the molecule's composition: the IUPAC standard atomic weight
// (the conventional value where IUPAC gives an interval, the mass number of the longest-lived
// isotope for an element without stable isotopes) and the mass of the most abundant isotope
// (of the longest-lived one for an element without stable isotopes). Deuterium and tritium,
// which molfiles write as D and T, are isotopes of hydrogen (chemistry/isotope_masses.h).
#include <string_view>

namespace molstruct {

struct ElementMasses {
    const wchar_t* symbol;
    double average;       // g/mol
    double monoisotopic;  // u
};

// The masses of a symbol (case-sensitive), or nullptr for a symbol that names no element.
const ElementMasses* FindElementMasses(std::wstring_view symbol);

}  // namespace molstruct
