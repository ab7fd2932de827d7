#include "molstruct/render/molfile_marks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "molstruct/model/column_field.h"
#include "molstruct/model/molfile_lines.h"
#include "molstruct/model/periodic_table.h"

namespace molstruct {
namespace {

constexpr int kMaxMassNumber = 999;
constexpr int kZeroValenceCode = 15;  // V2000: "no bonds and no hydrogens"
constexpr int kMaxValence = 14;

BondStereo V2000Stereo(int code) {
    switch (code) {
        case 1:
            return BondStereo::kWedge;
        case 4:
            return BondStereo::kEither;
        case 6:
            return BondStereo::kHash;
        default:
            return BondStereo::kNone;
    }
}

BondStereo V3000Stereo(int cfg) {
    switch (cfg) {
        case 1:
            return BondStereo::kWedge;
        case 2:
            return BondStereo::kEither;
        case 3:
            return BondStereo::kHash;
        default:
            return BondStereo::kNone;
    }
}

int NaturalMass(CMolecule& molecule, int atom) {
    return static_cast<int>(
        std::lround(PeriodicTable::GetWeight(molecule.GetAtomAt(atom).GetId())));
}

bool ValidMass(int mass) {
    return mass > 0 && mass <= kMaxMassNumber;
}

void ReadV2000AtomLine(CMolecule& molecule, int atom, std::wstring_view line, MolfileMarks& marks) {
    const auto at = static_cast<std::size_t>(atom);
    const int valence = ReadFieldInt(ColumnField(line, 49, 3));
    if (valence >= 1 && valence <= kMaxValence) {
        marks.valences[at] = valence;
    } else if (valence == kZeroValenceCode) {
        marks.valences[at] = 0;
    }
    const int difference = ReadFieldInt(ColumnField(line, 35, 2));
    if (difference != 0) {
        const int mass = NaturalMass(molecule, atom) + difference;
        marks.isotopes[at] = ValidMass(mass) ? mass : 0;
    }
}

// "M  ISOnn8 aaa vvv ...": a count, then pairs of atom number and mass.
void ReadIsotopeLine(std::wstring_view line, MolfileMarks& marks) {
    const int numAtoms = static_cast<int>(marks.isotopes.size());
    const int entries = std::clamp(ReadFieldInt(ColumnField(line, 7, 3)), 0, 8);
    for (int e = 0; e < entries; ++e) {
        const int number = ReadFieldInt(ColumnField(line, 11 + 8 * e, 3));
        const int mass = ReadFieldInt(ColumnField(line, 15 + 8 * e, 3));
        if (number >= 1 && number <= numAtoms && ValidMass(mass)) {
            marks.isotopes[static_cast<std::size_t>(number - 1)] = mass;
        }
    }
}

// The lines in one pass: header, counts, atoms, bonds, then the property lines.
void ReadV2000(CMolecule& molecule, MolfileLines lines, MolfileMarks& marks) {
    std::wstring_view line;
    for (int header = 0; header < 4; ++header) {
        if (!lines.Next(line)) {
            return;
        }
    }
    const int numAtoms = ReadFieldInt(ColumnField(line, 1, 3));
    const int numBonds = ReadFieldInt(ColumnField(line, 4, 3));
    if (numAtoms != molecule.GetNumAtoms() || numBonds != molecule.GetNumBonds()) {
        return;
    }
    marks.isotopes.assign(static_cast<std::size_t>(numAtoms), 0);
    marks.valences.assign(static_cast<std::size_t>(numAtoms), -1);
    marks.bonds.assign(static_cast<std::size_t>(numBonds), BondStereo::kNone);
    bool complete = true;
    for (int i = 0; i < numAtoms && complete; ++i) {
        complete = lines.Next(line);
        if (complete) {
            ReadV2000AtomLine(molecule, i, line, marks);
        }
    }
    for (int i = 0; i < numBonds && complete; ++i) {
        complete = lines.Next(line);
        if (complete) {
            marks.bonds[static_cast<std::size_t>(i)] =
                V2000Stereo(ReadFieldInt(ColumnField(line, 10, 3)));
        }
    }
    if (!complete) {
        marks.isotopes.clear();
        marks.valences.clear();
        marks.bonds.clear();
        return;
    }
    // Isotope property lines, up to the end of the properties, replace the mass differences of
    // the atom lines.
    bool propertyIsotopes = false;
    while (lines.Next(line) && !line.starts_with(L"M  END")) {
        if (!line.starts_with(L"M  ISO")) {
            continue;
        }
        if (!propertyIsotopes) {
            marks.isotopes.assign(marks.isotopes.size(), 0);
            propertyIsotopes = true;
        }
        ReadIsotopeLine(line, marks);
    }
}

// The value of KEY=value among the words of a V3000 entry, or 0.
int OptionValue(std::wstring_view entry, std::wstring_view key) {
    std::size_t at = 0;
    while ((at = entry.find(key, at)) != std::wstring_view::npos) {
        if (at == 0 || entry[at - 1] == L' ') {
            return ReadFieldInt(
                entry.substr(at + key.size(), entry.find(L' ', at) - at - key.size()));
        }
        at += key.size();
    }
    return 0;
}

void ReadV3000(CMolecule& molecule, MolfileLines lines, MolfileMarks& marks) {
    constexpr std::wstring_view kTag = L"M  V30 ";
    enum class Block { kNone, kAtoms, kBonds } block = Block::kNone;
    std::vector<int> isotopes;
    std::vector<int> valences;
    std::vector<BondStereo> stereo;
    std::wstring entry;
    std::wstring_view line;
    while (lines.Next(line)) {
        if (!line.starts_with(kTag)) {
            continue;
        }
        std::wstring_view text = line.substr(kTag.size());
        while (!text.empty() && (text.back() == L' ' || text.back() == L'\r')) {
            text.remove_suffix(1);
        }
        if (text.ends_with(L'-')) {
            entry.append(text.substr(0, text.size() - 1));
            continue;
        }
        entry.append(text);
        if (entry.starts_with(L"BEGIN ATOM")) {
            block = Block::kAtoms;
        } else if (entry.starts_with(L"BEGIN BOND")) {
            block = Block::kBonds;
        } else if (entry.starts_with(L"END ")) {
            block = Block::kNone;
        } else if (block == Block::kAtoms) {
            const int index = static_cast<int>(isotopes.size());
            const int mass = OptionValue(entry, L"MASS=");
            isotopes.push_back(index < molecule.GetNumAtoms() && ValidMass(mass) ? mass : 0);
            // VAL=-1 is a valence of 0.
            const int valence = OptionValue(entry, L"VAL=");
            valences.push_back(
                valence == -1 ? 0 : (valence >= 1 && valence <= kMaxValence ? valence : -1));
        } else if (block == Block::kBonds) {
            stereo.push_back(V3000Stereo(OptionValue(entry, L"CFG=")));
        }
        entry.clear();
    }
    if (isotopes.size() == static_cast<std::size_t>(molecule.GetNumAtoms())) {
        marks.isotopes = std::move(isotopes);
        marks.valences = std::move(valences);
    }
    if (stereo.size() == static_cast<std::size_t>(molecule.GetNumBonds())) {
        marks.bonds = std::move(stereo);
    }
}

}  // namespace

void ReadMolfileMarks(CMolecule& molecule, MolfileMarks& marks) {
    marks.bonds.clear();
    marks.isotopes.clear();
    marks.valences.clear();
    const std::wstring_view view = molecule.MolfileText().View();
    MolfileLines probe(view);
    std::wstring_view line;
    bool v3000 = false;
    for (int i = 0; i < 4 && probe.Next(line); ++i) {
        v3000 = i == 3 && line.find(L"V3000") != std::wstring_view::npos;
    }
    if (v3000) {
        ReadV3000(molecule, MolfileLines(view), marks);
    } else {
        ReadV2000(molecule, MolfileLines(view), marks);
    }
}

MolfileMarks ReadMolfileMarks(CMolecule& molecule) {
    MolfileMarks marks;
    ReadMolfileMarks(molecule, marks);
    return marks;
}

}  // namespace molstruct
