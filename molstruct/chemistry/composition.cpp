#include "molstruct/chemistry/composition.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "molstruct/chemistry/atom_fields.h"
#include "molstruct/chemistry/element_masses.h"

namespace molstruct {
namespace {

struct SymbolCount {
    std::wstring symbol;
    long long count = 0;
};

// A symbol of at most four characters in 1..0xFFFF, packed first to last from the high bits and
// padded with zeros: packed symbols are ordered as the symbols. False for any other symbol.
bool PackSymbol(std::wstring_view symbol, std::uint64_t& key) {
    if (symbol.size() > 4) {
        return false;
    }
    key = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const wchar_t ch = i < symbol.size() ? symbol[i] : L'\0';
        if (i < symbol.size() && (ch < 1 || ch > 0xFFFF)) {
            return false;
        }
        key = (key << 16) | static_cast<std::uint64_t>(ch);
    }
    return true;
}

std::wstring UnpackSymbol(std::uint64_t key) {
    std::wstring symbol;
    for (int shift = 48; shift >= 0; shift -= 16) {
        const auto ch = static_cast<wchar_t>((key >> shift) & 0xFFFF);
        if (ch == 0) {
            break;
        }
        symbol += ch;
    }
    return symbol;
}

// Atom counts per symbol, implicit hydrogens under "H", in ordinal symbol order.
std::vector<SymbolCount> CountAnySymbols(CMolecule& molecule) {
    std::vector<SymbolCount> counts;
    const auto add = [&counts](std::wstring_view symbol, long long n) {
        const auto at = std::lower_bound(
            counts.begin(), counts.end(), symbol,
            [](const SymbolCount& entry, std::wstring_view key) { return entry.symbol < key; });
        if (at != counts.end() && at->symbol == symbol) {
            at->count += n;
        } else {
            counts.insert(at, SymbolCount{std::wstring(symbol), n});
        }
    };
    long long implicitHydrogens = 0;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        const Atom& atom = molecule.GetAtomAt(i);
        add(AtomSymbol(atom).View(), 1);
        implicitHydrogens += std::max<short>(atom.GetNumHydrogens(), 0);
    }
    if (implicitHydrogens > 0) {
        add(L"H", implicitHydrogens);
    }
    return counts;
}

// The same counts; symbols that pack (every element symbol does) are counted by their keys, and
// a molecule with any other symbol is counted as above.
std::vector<SymbolCount> CountSymbols(CMolecule& molecule) {
    std::vector<std::pair<std::uint64_t, long long>> packed;
    long long implicitHydrogens = 0;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        const Atom& atom = molecule.GetAtomAt(i);
        std::uint64_t key = 0;
        if (!PackSymbol(AtomSymbol(atom).View(), key)) {
            return CountAnySymbols(molecule);
        }
        const auto at = std::find_if(packed.begin(), packed.end(),
                                     [key](const auto& entry) { return entry.first == key; });
        if (at != packed.end()) {
            ++at->second;
        } else {
            packed.emplace_back(key, 1);
        }
        implicitHydrogens += std::max<short>(atom.GetNumHydrogens(), 0);
    }
    if (implicitHydrogens > 0) {
        std::uint64_t hydrogen = 0;
        PackSymbol(L"H", hydrogen);
        const auto at = std::find_if(packed.begin(), packed.end(), [hydrogen](const auto& entry) {
            return entry.first == hydrogen;
        });
        if (at != packed.end()) {
            at->second += implicitHydrogens;
        } else {
            packed.emplace_back(hydrogen, implicitHydrogens);
        }
    }
    std::sort(packed.begin(), packed.end());
    std::vector<SymbolCount> counts;
    counts.reserve(packed.size());
    for (const auto& [key, count] : packed) {
        counts.push_back(SymbolCount{UnpackSymbol(key), count});
    }
    return counts;
}

// The decimal digits of a count or a charge's size.
void AppendNumber(std::wstring& text, unsigned long long n) {
    wchar_t digits[24];
    std::size_t length = 0;
    unsigned long long rest = n;
    do {
        digits[length++] = static_cast<wchar_t>(L'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    while (length > 0) {
        text += digits[--length];
    }
}

void AppendEntry(std::wstring& text, const SymbolCount& entry) {
    text += entry.symbol;
    if (entry.count != 1) {
        AppendNumber(text, static_cast<unsigned long long>(entry.count));
    }
}

double SumOfMasses(const std::vector<SymbolCount>& counts, double ElementMasses::*mass) {
    double sum = 0.0;
    for (const SymbolCount& entry : counts) {
        if (const ElementMasses* element = FindElementMasses(entry.symbol)) {
            sum += element->*mass * static_cast<double>(entry.count);
        }
    }
    return sum;
}

CString HillFormula(std::vector<SymbolCount> counts, int charge) {
    const auto find = [&counts](std::wstring_view symbol) {
        return std::find_if(counts.begin(), counts.end(),
                            [symbol](const SymbolCount& entry) { return entry.symbol == symbol; });
    };
    std::wstring text;
    if (const auto carbon = find(L"C"); carbon != counts.end()) {
        AppendEntry(text, *carbon);
        counts.erase(carbon);
        if (const auto hydrogen = find(L"H"); hydrogen != counts.end()) {
            AppendEntry(text, *hydrogen);
            counts.erase(hydrogen);
        }
    }
    for (const SymbolCount& entry : counts) {
        AppendEntry(text, entry);
    }
    if (charge != 0) {
        text += charge > 0 ? L'+' : L'-';
        if (charge > 1 || charge < -1) {
            AppendNumber(text, static_cast<unsigned long long>(
                                   charge > 0 ? static_cast<long long>(charge)
                                              : -static_cast<long long>(charge)));
        }
    }
    return CString(std::move(text));
}

}  // namespace

CString GetHillFormula(CMolecule& molecule) {
    return HillFormula(CountSymbols(molecule), GetNetCharge(molecule));
}

int GetNetCharge(CMolecule& molecule) {
    long long sum = 0;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        sum += AtomCharge(molecule.GetAtomAt(i));
    }
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

double GetExactMass(CMolecule& molecule) {
    return SumOfMasses(CountSymbols(molecule), &ElementMasses::monoisotopic);
}

double GetAverageMass(CMolecule& molecule) {
    return SumOfMasses(CountSymbols(molecule), &ElementMasses::average);
}

MolecularComposition GetComposition(CMolecule& molecule) {
    std::vector<SymbolCount> counts = CountSymbols(molecule);
    MolecularComposition composition;
    composition.exactMass = SumOfMasses(counts, &ElementMasses::monoisotopic);
    composition.averageMass = SumOfMasses(counts, &ElementMasses::average);
    composition.formulaHill = HillFormula(std::move(counts), GetNetCharge(molecule));
    return composition;
}

}  // namespace molstruct
