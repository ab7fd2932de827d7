/*
 * Turns molecule tables and InChI results into lines of tab-separated fields and back, the first
 * field being a letter for the kind of line. Each TextOf function has a reader that must agree
 * with it on letters, field counts and order. The readers share TakeLines, which hands them one
 * line at a time, and one refused line empties the whole output. Atom lines must stand before bond
 * lines in both table forms.
 */
#include "molstruct/io/inchi_table_text.h"

#include <charconv>
#include <vector>

namespace molstruct::io {
namespace {

// A message on one line: tabs and line ends become spaces.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

// Fields are not escaped: a tab inside one would shift those after it, and a line end would cut
// the line. Free text therefore goes through OneLine first, while atom symbols are written as they
// are.
void AppendLine(std::string& out, char kind, const std::vector<std::string>& fields) {
    out += kind;
    for (const std::string& field : fields) {
        out += '\t';
        out += field;
    }
    out += '\n';
}

// An empty line gives one empty field, so fields[0] can be read without a check. The letter counts
// as a field: "A\tC\t0" gives three.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find('\t', start);
        fields.push_back(line.substr(start, end - start));
        if (end == std::string_view::npos) {
            return fields;
        }
        start = end + 1;
    }
}

// The number must fill the field: "12x", an empty field and "+1" are refused, as from_chars takes
// no plus sign. Numbers outside int are refused too.
bool IntOf(std::string_view field, int& value) {
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    return error == std::errc() && stop == end && !field.empty();
}

bool DoubleOf(std::string_view field, double& value) {
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    return error == std::errc() && stop == end && !field.empty();
}

// The shortest text that reads back as the same value.
std::string TextOfDouble(double value) {
    // The shortest form of a double needs at most 24 characters, as in "-2.2250738585072014e-308",
    // so the buffer is large enough.
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("nan");
}

bool TableAtomOf(const std::vector<std::string_view>& fields, TableAtom& atom) {
    // The letter and nine values, in the order TextOfMoleculeTable writes them.
    if (fields.size() != 10) {
        return false;
    }
    atom.symbol = fields[1];
    return IntOf(fields[2], atom.charge) && IntOf(fields[3], atom.radical) &&
           IntOf(fields[4], atom.massNumber) && IntOf(fields[5], atom.hydrogens) &&
           IntOf(fields[6], atom.valence) && DoubleOf(fields[7], atom.x) &&
           DoubleOf(fields[8], atom.y) && DoubleOf(fields[9], atom.z);
}

// Atoms are not checked against the table: the library's caller says what is wrong with a bond.
bool TableBondOf(const std::vector<std::string_view>& fields, TableBond& bond) {
    int stereo = 0;
    if (fields.size() != 5 || !IntOf(fields[1], bond.atom1) || !IntOf(fields[2], bond.atom2) ||
        !IntOf(fields[3], bond.type) || !IntOf(fields[4], stereo)) {
        return false;
    }
    // Checked as an int before the cast, so no number outside the marks becomes a StereoMark. A
    // mark numbered above kEitherDouble would be refused until this bound is moved.
    if (stereo < 0 || stereo > static_cast<int>(StereoMark::kEitherDouble)) {
        return false;
    }
    bond.stereo = static_cast<StereoMark>(stereo);
    return true;
}

// Keeps the order of the lines: "C" only before the first atom, and no atom after the first bond.
// Entries are added before they are parsed, so a refused line leaves a half-filled one that the
// caller must clear.
bool TakeTableLine(std::string_view line, MoleculeTable& table) {
    const std::vector<std::string_view> fields = Fields(line);
    if (fields[0] == "C" && fields.size() == 1 && table.atoms.empty()) {
        table.hasCoordinates = true;
        return true;
    }
    if (fields[0] == "A" && table.bonds.empty()) {
        return TableAtomOf(fields, table.atoms.emplace_back());
    }
    if (fields[0] == "B") {
        return TableBondOf(fields, table.bonds.emplace_back());
    }
    return false;
}

// One capital and up to two small letters: "C" and "Cl" pass, "CL", "cl" and an empty symbol do
// not.
bool IsSymbol(std::string_view symbol) {
    if (symbol.empty() || symbol.size() > 3 || symbol[0] < 'A' || symbol[0] > 'Z') {
        return false;
    }
    for (const char c : symbol.substr(1)) {
        if (c < 'a' || c > 'z') {
            return false;
        }
    }
    return true;
}

bool AtomOf(const std::vector<std::string_view>& fields, TableAtom& atom) {
    // The letter and five values: this form has no valence or coordinates, so those members keep
    // their defaults.
    if (fields.size() != 6 || !IsSymbol(fields[1])) {
        return false;
    }
    atom.symbol = fields[1];
    return IntOf(fields[2], atom.charge) && IntOf(fields[3], atom.radical) &&
           IntOf(fields[4], atom.massNumber) && IntOf(fields[5], atom.hydrogens);
}

bool BondOf(const std::vector<std::string_view>& fields, std::size_t atoms, TableBond& bond) {
    if (fields.size() != 4 || !IntOf(fields[1], bond.atom1) || !IntOf(fields[2], bond.atom2) ||
        !IntOf(fields[3], bond.type)) {
        return false;
    }
    // Indices count from 0: with 2 atoms, 0 and 1 are taken and 2 is refused. The number of atoms
    // is final by now, because TakeLine accepts no atom after a bond. A bond from an atom to
    // itself is refused as well.
    const auto inRange = [atoms](int atom) {
        return atom >= 0 && static_cast<std::size_t>(atom) < atoms;
    };
    return inRange(bond.atom1) && inRange(bond.atom2) && bond.atom1 != bond.atom2;
}

bool TakeLine(std::string_view line, std::size_t maxAtoms, InchiTable& read) {
    const std::vector<std::string_view> fields = Fields(line);
    if (fields[0] == "E" && fields.size() == 2) {
        read.error = fields[1];
        return true;
    }
    if (fields[0] == "W" && fields.size() == 2) {
        read.warnings.emplace_back(fields[1]);
        return true;
    }
    // At maxAtoms the next atom line matches no case and falls through to false, so a table that
    // is too large is refused whole and not cut short.
    if (fields[0] == "A" && read.table.bonds.empty() && read.table.atoms.size() < maxAtoms) {
        TableAtom atom;
        read.table.atoms.push_back(atom);
        return AtomOf(fields, read.table.atoms.back());
    }
    if (fields[0] == "B") {
        TableBond bond;
        read.table.bonds.push_back(bond);
        return BondOf(fields, read.table.atoms.size(), read.table.bonds.back());
    }
    return false;
}

bool TakeResultLine(std::string_view line, InchiResult& written) {
    const std::vector<std::string_view> fields = Fields(line);
    // An empty value still has its tab, so "E\t" splits into two fields and is read as no error. A
    // repeated I, K or E line replaces the earlier value, while W lines add up.
    if (fields.size() != 2) {
        return false;
    }
    const std::string value(fields[1]);
    if (fields[0] == "I") {
        written.inchi = value;
    } else if (fields[0] == "K") {
        written.key = value;
    } else if (fields[0] == "W") {
        written.warnings.push_back(value);
    } else if (fields[0] == "E") {
        written.error = value;
    } else {
        return false;
    }
    return true;
}

// Calls take(line) on each line of the text; false when one is refused or the last is unended.
template <typename Take>
bool TakeLines(std::string_view text, const Take& take) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos || !take(text.substr(0, end))) {
            return false;
        }
        text.remove_prefix(end + 1);
    }
    return true;
}

}  // namespace

// Writes the "C" line, the atoms and then the bonds, the order that TakeTableLine insists on.
std::string TextOfMoleculeTable(const MoleculeTable& table) {
    std::string out;
    if (table.hasCoordinates) {
        out += "C\n";
    }
    for (const TableAtom& atom : table.atoms) {
        AppendLine(out, 'A',
                   {atom.symbol, std::to_string(atom.charge), std::to_string(atom.radical),
                    std::to_string(atom.massNumber), std::to_string(atom.hydrogens),
                    std::to_string(atom.valence), TextOfDouble(atom.x), TextOfDouble(atom.y),
                    TextOfDouble(atom.z)});
    }
    for (const TableBond& bond : table.bonds) {
        AppendLine(out, 'B',
                   {std::to_string(bond.atom1), std::to_string(bond.atom2),
                    std::to_string(bond.type), std::to_string(static_cast<int>(bond.stereo))});
    }
    return out;
}

bool MoleculeTableOfText(std::string_view text, MoleculeTable& table) {
    // Emptied first, as the line reader only appends and judges the order by what the table
    // already holds.
    table = {};
    if (!TakeLines(text, [&table](std::string_view line) { return TakeTableLine(line, table); })) {
        table = {};
        return false;
    }
    return true;
}

std::string TextOfInchiResult(const InchiResult& written) {
    std::string out;
    AppendLine(out, 'I', {OneLine(written.inchi)});
    AppendLine(out, 'K', {OneLine(written.key)});
    for (const std::string& warning : written.warnings) {
        AppendLine(out, 'W', {OneLine(warning)});
    }
    // Written even when there is no error, unlike in TextOfInchiTable, which leaves the line out.
    AppendLine(out, 'E', {OneLine(written.error)});
    return out;
}

bool InchiResultOfText(std::string_view text, InchiResult& written) {
    written = {};
    if (!TakeLines(text,
                   [&written](std::string_view line) { return TakeResultLine(line, written); })) {
        written = {};
        return false;
    }
    return true;
}

// Shorter lines than TextOfMoleculeTable's: five values for an atom and three for a bond, without
// stereo. The two forms share the letters A and B, but neither reader takes the other's atom or
// bond lines, as the field counts differ.
std::string TextOfInchiTable(const InchiTable& read) {
    std::string out;
    if (!read.error.empty()) {
        AppendLine(out, 'E', {OneLine(read.error)});
    }
    for (const std::string& warning : read.warnings) {
        AppendLine(out, 'W', {OneLine(warning)});
    }
    for (const TableAtom& atom : read.table.atoms) {
        AppendLine(out, 'A',
                   {atom.symbol, std::to_string(atom.charge), std::to_string(atom.radical),
                    std::to_string(atom.massNumber), std::to_string(atom.hydrogens)});
    }
    for (const TableBond& bond : read.table.bonds) {
        AppendLine(
            out, 'B',
            {std::to_string(bond.atom1), std::to_string(bond.atom2), std::to_string(bond.type)});
    }
    return out;
}

bool InchiTableOfText(std::string_view text, std::size_t maxAtoms, InchiTable& read) {
    read = {};
    // Each call sees the atoms and bonds read so far through read, which is how the atom limit and
    // the bond indices are checked as the lines arrive.
    if (!TakeLines(text, [&](std::string_view line) { return TakeLine(line, maxAtoms, read); })) {
        read = {};
        return false;
    }
    return true;
}

}  // namespace molstruct::io
