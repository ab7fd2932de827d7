#include "molstruct/chemistry/composition.h"

#include <algorithm>
#include <climits>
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

// Atom counts per symbol, implicit hydrogens under "H", in ordinal symbol order.
std::vector<SymbolCount> CountSymbols(CMolecule& molecule) {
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
        add(atom.GetId().View(), 1);
        implicitHydrogens += std::max<short>(atom.GetNumHydrogens(), 0);
    }
    if (implicitHydrogens > 0) {
        add(L"H", implicitHydrogens);
    }
    return counts;
}

void AppendEntry(std::wstring& text, const SymbolCount& entry) {
    text += entry.symbol;
    if (entry.count != 1) {
        text += std::to_wstring(entry.count);
    }
}

double SumOfMasses(CMolecule& molecule, double ElementMasses::*mass) {
    double sum = 0.0;
    for (const SymbolCount& entry : CountSymbols(molecule)) {
        if (const ElementMasses* element = FindElementMasses(entry.symbol)) {
            sum += element->*mass * static_cast<double>(entry.count);
        }
    }
    return sum;
}

}  // namespace

CString GetHillFormula(CMolecule& molecule) {
    std::vector<SymbolCount> counts = CountSymbols(molecule);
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
    const int charge = GetNetCharge(molecule);
    if (charge != 0) {
        text += charge > 0 ? L'+' : L'-';
        if (charge > 1 || charge < -1) {
            text += std::to_wstring(charge > 0 ? static_cast<long long>(charge)
                                               : -static_cast<long long>(charge));
        }
    }
    return CString(std::move(text));
}

int GetNetCharge(CMolecule& molecule) {
    long long sum = 0;
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        sum += AtomCharge(molecule.GetAtomAt(i));
    }
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

double GetExactMass(CMolecule& molecule) {
    return SumOfMasses(molecule, &ElementMasses::monoisotopic);
}

double GetAverageMass(CMolecule& molecule) {
    return SumOfMasses(molecule, &ElementMasses::average);
}

}  // namespace molstruct
