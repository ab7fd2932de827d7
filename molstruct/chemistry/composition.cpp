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
#include "molstruct/chemistry/implicit_hydrogens.h"
#include "molstruct/chemistry/isotope_masses.h"

namespace molstruct {
namespace {

// The atoms of one element and isotope; massNumber 0 for the natural mixture.
struct SymbolCount {
    std::wstring symbol;
    int massNumber = 0;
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

// The atoms of a molecule as the counts read them, with each atom's implicit hydrogens.
class MoleculeAtoms {
  public:
    MoleculeAtoms(CMolecule& molecule, const std::vector<int>& hydrogens)
        : m_molecule(molecule), m_hydrogens(hydrogens) {}
    int size() const { return m_molecule.GetNumAtoms(); }
    std::wstring_view symbol(int i) const { return AtomSymbol(m_molecule.GetAtomAt(i)).View(); }
    int massNumber(int i) const { return AtomMassNumber(m_molecule.GetAtomAt(i)); }
    int hydrogens(int i) const { return m_hydrogens[static_cast<std::size_t>(i)]; }

  private:
    CMolecule& m_molecule;
    const std::vector<int>& m_hydrogens;
};

// Atoms given one by one.
class ListedAtoms {
  public:
    explicit ListedAtoms(const std::vector<CompositionAtom>& atoms) : m_atoms(atoms) {}
    int size() const { return static_cast<int>(m_atoms.size()); }
    std::wstring_view symbol(int i) const { return at(i).symbol; }
    int massNumber(int i) const { return at(i).massNumber; }
    int hydrogens(int i) const { return at(i).hydrogens; }

  private:
    const CompositionAtom& at(int i) const { return m_atoms[static_cast<std::size_t>(i)]; }
    const std::vector<CompositionAtom>& m_atoms;
};

// Atom counts per element and isotope, implicit hydrogens under natural "H", in ordinal symbol
// order and then by mass number.
template <typename Atoms>
std::vector<SymbolCount> CountAnySymbols(const Atoms& atoms) {
    std::vector<SymbolCount> counts;
    const auto add = [&counts](IsotopeLabel label, long long n) {
        const auto before = [](const SymbolCount& entry, const IsotopeLabel& key) {
            return entry.symbol != key.symbol ? std::wstring_view(entry.symbol) < key.symbol
                                              : entry.massNumber < key.massNumber;
        };
        const auto at = std::lower_bound(counts.begin(), counts.end(), label, before);
        if (at != counts.end() && at->symbol == label.symbol &&
            at->massNumber == label.massNumber) {
            at->count += n;
        } else {
            counts.insert(at, SymbolCount{std::wstring(label.symbol), label.massNumber, n});
        }
    };
    long long implicitHydrogens = 0;
    for (int i = 0; i < atoms.size(); ++i) {
        add(NormalizedIsotope(atoms.symbol(i), atoms.massNumber(i)), 1);
        implicitHydrogens += atoms.hydrogens(i);
    }
    if (implicitHydrogens > 0) {
        add(IsotopeLabel{L"H", 0}, implicitHydrogens);
    }
    return counts;
}

using PackedLabel = std::pair<std::uint64_t, int>;  // packed symbol, mass number
using PackedCounts = std::vector<std::pair<PackedLabel, long long>>;

void AddCount(PackedCounts& counts, const PackedLabel& label, long long n) {
    const auto at = std::find_if(counts.begin(), counts.end(),
                                 [&label](const auto& entry) { return entry.first == label; });
    if (at != counts.end()) {
        at->second += n;
    } else {
        counts.emplace_back(label, n);
    }
}

// The counts of atoms by symbol and mass number as written, implicit hydrogens under natural
// "H"; false when a symbol does not pack.
template <typename Atoms>
bool CountWrittenSymbols(const Atoms& atoms, PackedCounts& counts) {
    long long implicitHydrogens = 0;
    for (int i = 0; i < atoms.size(); ++i) {
        std::uint64_t symbol = 0;
        if (!PackSymbol(atoms.symbol(i), symbol)) {
            return false;
        }
        AddCount(counts, {symbol, atoms.massNumber(i)}, 1);
        implicitHydrogens += atoms.hydrogens(i);
    }
    if (implicitHydrogens > 0) {
        std::uint64_t hydrogen = 0;
        PackSymbol(L"H", hydrogen);
        AddCount(counts, {hydrogen, 0}, implicitHydrogens);
    }
    return true;
}

// The same counts as CountAnySymbols; symbols that pack (every element symbol does) are counted
// by their keys, each symbol and mass number as written normalized once, and a molecule with
// any other symbol is counted as above.
template <typename Atoms>
std::vector<SymbolCount> CountSymbols(const Atoms& atoms) {
    PackedCounts written;
    if (!CountWrittenSymbols(atoms, written)) {
        return CountAnySymbols(atoms);
    }
    PackedCounts packed;
    for (const auto& [label, count] : written) {
        const std::wstring symbol = UnpackSymbol(label.first);
        const IsotopeLabel normal = NormalizedIsotope(symbol, label.second);
        std::uint64_t key = 0;
        PackSymbol(normal.symbol, key);
        AddCount(packed, {key, normal.massNumber}, count);
    }
    std::sort(packed.begin(), packed.end());
    std::vector<SymbolCount> counts;
    counts.reserve(packed.size());
    for (const auto& [key, count] : packed) {
        counts.push_back(SymbolCount{UnpackSymbol(key.first), key.second, count});
    }
    return counts;
}

// The counts per element, isotopes together: the counts are ordered by symbol, so the isotopes
// of an element are neighbours.
std::vector<SymbolCount> MergeIsotopes(const std::vector<SymbolCount>& counts) {
    std::vector<SymbolCount> merged;
    for (const SymbolCount& entry : counts) {
        if (!merged.empty() && merged.back().symbol == entry.symbol) {
            merged.back().count += entry.count;
        } else {
            merged.push_back(SymbolCount{entry.symbol, 0, entry.count});
        }
    }
    return merged;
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

// The sum of the masses: an isotope weighs its own mass whichever mass is asked for.
double SumOfMasses(const std::vector<SymbolCount>& counts, double ElementMasses::*mass) {
    double sum = 0.0;
    for (const SymbolCount& entry : counts) {
        if (const ElementMasses* element = FindElementMasses(entry.symbol)) {
            const double each =
                entry.massNumber > 0 ? IsotopeMass(entry.symbol, entry.massNumber) : element->*mass;
            sum += each * static_cast<double>(entry.count);
        }
    }
    return sum;
}

CString HillFormula(const std::vector<SymbolCount>& isotopeCounts, int charge) {
    std::vector<SymbolCount> counts = MergeIsotopes(isotopeCounts);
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

// The mass of an electron, in u (CODATA 2018).
constexpr double kElectronMass = 0.000548579909;

// The monoisotopic mass of the atoms less the electrons a positive charge lacks (plus those a
// negative one adds), as a mass spectrometer weighs an ion.
double IonMass(const std::vector<SymbolCount>& counts, int charge) {
    return SumOfMasses(counts, &ElementMasses::monoisotopic) -
           static_cast<double>(charge) * kElectronMass;
}

std::vector<SymbolCount> CountSymbols(CMolecule& molecule) {
    return CountSymbols(MoleculeAtoms(molecule, ImplicitHydrogenCounts(molecule)));
}

MolecularComposition CompositionOfCounts(const std::vector<SymbolCount>& counts, int charge) {
    MolecularComposition composition;
    composition.exactMass = IonMass(counts, charge);
    composition.averageMass = SumOfMasses(counts, &ElementMasses::average);
    composition.formulaHill = HillFormula(counts, charge);
    return composition;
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
    return IonMass(CountSymbols(molecule), GetNetCharge(molecule));
}

double GetAverageMass(CMolecule& molecule) {
    return SumOfMasses(CountSymbols(molecule), &ElementMasses::average);
}

MolecularComposition GetComposition(CMolecule& molecule) {
    return GetComposition(molecule, ImplicitHydrogenCounts(molecule));
}

MolecularComposition GetComposition(CMolecule& molecule, const std::vector<int>& hydrogens) {
    if (hydrogens.size() != static_cast<std::size_t>(std::max(molecule.GetNumAtoms(), 0))) {
        return GetComposition(molecule);
    }
    return CompositionOfCounts(CountSymbols(MoleculeAtoms(molecule, hydrogens)),
                               GetNetCharge(molecule));
}

MolecularComposition GetComposition(const std::vector<CompositionAtom>& atoms) {
    long long charge = 0;
    for (const CompositionAtom& atom : atoms) {
        charge += atom.charge;
    }
    return CompositionOfCounts(CountSymbols(ListedAtoms(atoms)),
                               static_cast<int>(std::clamp<long long>(charge, INT_MIN, INT_MAX)));
}

}  // namespace molstruct
