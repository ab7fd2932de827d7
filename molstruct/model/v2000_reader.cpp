#include "molstruct/model/v2000_reader.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "molstruct/model/column_field.h"
#include "molstruct/model/element_cache.h"
#include "molstruct/model/mol_file.h"

namespace molstruct {
namespace {

// The counts are fields of 3 characters: no parse reads a line past the atom and bond lines of
// 999 atoms and 999 bonds.
constexpr std::size_t kReadableLines = 4 + 999 + 999;

// The lines that parsing looks at: the first kReadableLines and, when there are more, the last
// one of the rest that is not blank: only that one decides whether the text ends with an end
// line, and it lies after every line that the counts can announce. So a text of millions of
// lines takes no more room than a molfile.
std::vector<std::wstring_view> ReadableLines(MolfileLines lines, bool& complete) {
    std::vector<std::wstring_view> readable;
    readable.reserve(std::min(lines.CountGuess(), kReadableLines + 1));
    std::wstring_view lastNonBlank;
    std::wstring_view line;
    while (lines.Next(line)) {
        if (readable.size() < kReadableLines) {
            readable.push_back(line);
        } else if (!IsBlankLine(line)) {
            lastNonBlank = line;
        }
    }
    complete = lastNonBlank.empty() && readable.size() < kReadableLines;
    if (!lastNonBlank.empty()) {
        readable.push_back(lastNonBlank);
    }
    return readable;
}

void SkipLines(MolfileLines& lines, int count) {
    std::wstring_view line;
    for (int i = 0; i < count; ++i) {
        if (!lines.Next(line)) {
            return;
        }
    }
}

enum class Property { kCharge, kRadical, kIsotope };

struct PropertyLine {
    Property property;
    std::wstring_view line;
};

// The property a line starts with, if it is one the model keeps.
bool ReadPropertyTag(std::wstring_view line, Property& property) {
    if (line.starts_with(L"M  CHG")) {
        property = Property::kCharge;
    } else if (line.starts_with(L"M  RAD")) {
        property = Property::kRadical;
    } else if (line.starts_with(L"M  ISO")) {
        property = Property::kIsotope;
    } else {
        return false;
    }
    return true;
}

// The property lines from the current line up to the end line.
std::vector<PropertyLine> PropertyLines(MolfileLines& lines) {
    std::vector<PropertyLine> found;
    std::wstring_view line;
    while (lines.Next(line) && !IsEndLine(line)) {
        Property property{};
        if (ReadPropertyTag(line, property)) {
            found.push_back({property, line});
        }
    }
    return found;
}

}  // namespace

void V2000Reader::applyPropertyBlock(MolfileLines lines, int skip, List<Atom>& atoms) {
    SkipLines(lines, skip);
    const std::vector<PropertyLine> properties = PropertyLines(lines);
    const auto isIsotope = [](const PropertyLine& p) { return p.property == Property::kIsotope; };
    const bool supersedesCharges = !std::all_of(properties.begin(), properties.end(), isIsotope);
    const bool supersedesMassDifferences =
        std::any_of(properties.begin(), properties.end(), isIsotope);
    if (supersedesCharges || supersedesMassDifferences) {
        for (int i = 0; i < atoms.GetCount(); ++i) {
            Atom& atom = atoms.GetAt(i);
            if (supersedesCharges) {
                atom.m_charge = 0;
            }
            if (supersedesMassDifferences) {
                atom.m_massDifference = 0;
            }
        }
    }
    constexpr int kMaxEntries = 8;
    for (const PropertyLine& p : properties) {
        const int count = std::min(CMolFile::EntryCount(p.line), kMaxEntries);
        for (int k = 1; k <= count; ++k) {
            // Entry k's value field starts at column 8k + 6.
            if (p.line.size() < static_cast<std::size_t>(8 * k + 6)) {
                break;
            }
            int value = 0;
            const int number = CMolFile::EntryInfo(p.line, k, &value);
            if (number < 1 || number > atoms.GetCount()) {
                continue;
            }
            Atom& atom = atoms.GetAt(number - 1);
            switch (p.property) {
                case Property::kCharge:
                    atom.m_charge = value;
                    break;
                case Property::kRadical:
                    atom.m_radical = value;
                    break;
                case Property::kIsotope:
                    atom.m_massNumber = std::max(value, 0);
                    break;
            }
        }
    }
}

bool V2000Reader::Read(MolfileLines text, const MolfileRecords& records) const {
    bool complete = false;
    const std::vector<std::wstring_view> lines = ReadableLines(text, complete);
    const int endLine = EndLineIndex(lines.data(), static_cast<int>(lines.size()));
    if (endLine < 0) {
        return false;
    }
    const int numAtoms = CountsField(lines[3], 0);
    const int numBonds = CountsField(lines[3], 3);
    // Atom and bond lines that do not all lie before the end line make no molfile either.
    if (numAtoms > 0 && 4 + numAtoms + std::max(numBonds, 0) > endLine) {
        return false;
    }
    List<Atom>& atoms = records.atoms;
    List<Bond>& bonds = records.bonds;
    atoms.RemoveAll();
    bonds.RemoveAll();
    // Default records, each a copy of one made now: the same as appending new ones, with the
    // locale's decimal point read once.
    const Atom newAtom;
    for (int i = 0; i < numAtoms; ++i) {
        atoms.Add(newAtom);
    }
    const Bond newBond;
    for (int i = 0; i < numBonds; ++i) {
        bonds.Add(newBond);
    }
    // A count of 0, or a negative one, is no molfile; the default bonds stay.
    if (numAtoms <= 0) {
        return false;
    }
    ElementCache elements;
    for (int i = 0; i < numAtoms; ++i) {
        Atom& atom = atoms.GetAt(i);
        atom.parseFields(lines[static_cast<std::size_t>(4 + i)], &elements);
        atom.SetUserNumber(i + 1);
    }
    // The property block is read from the lines already split when they are all of the text.
    const MolfileLines all = complete ? MolfileLines(lines.data(), lines.size()) : text;
    applyPropertyBlock(all, 4 + numAtoms + std::max(numBonds, 0), atoms);
    for (int i = 0; i < numBonds; ++i) {
        bonds.GetAt(i).parseFields(lines[static_cast<std::size_t>(numAtoms + 4 + i)]);
    }
    return true;
}

}  // namespace molstruct
