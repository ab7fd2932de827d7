#include "molstruct/io/molfile_writer.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace molstruct::io {
namespace {

constexpr std::size_t kV2000MaxCount = 999;
constexpr std::size_t kV2000SymbolWidth = 3;
constexpr int kV2000MaxCharge = 15;
constexpr int kV2000MaxMassNumber = 9999;  // the 4-wide value column of "M  ISO"
constexpr int kV2000MaxValence = 14;
constexpr int kV2000NoValence = 15;
constexpr int kV3000NoValence = -1;
constexpr std::size_t kCoordinateWidth = 10;
constexpr int kV2000EntriesPerLine = 8;  // entries of one "M  CHG", "M  RAD" or "M  ISO" line
constexpr std::size_t kV3000MaxLine = 80;
constexpr std::string_view kV3000Tag = "M  V30 ";
constexpr int kV2000MaxBondType = 8;  // V3000 goes on: 9 coordination, 10 hydrogen bond
constexpr int kMaxRadical = 3;
constexpr std::size_t kHeaderSize = 120;  // three header lines, the counts line and "M  END"
constexpr std::size_t kV2000AtomLineSize = 70;
constexpr std::size_t kV2000BondLineSize = 22;

[[noreturn]] void Reject(std::string_view what, std::size_t index, std::string_view why) {
    throw std::invalid_argument(std::string(what) + " " + std::to_string(index + 1) + ": " +
                                std::string(why));
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
    if (text.size() < width) {
        out.append(width - text.size(), ' ');
    }
    out.append(text);
}

void AppendInt(std::string& out, long long value, std::size_t width) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    AppendPadded(out, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)),
                 width);
}

// A coordinate's text: four decimals and "." as the point.
class CoordinateText {
  public:
    explicit CoordinateText(double value) {
        if (value == 0.0) {
            m_view = "0.0000";  // a zero has no sign
        } else if (!FormatScaled(value)) {
            // to_chars rounds the exact value correctly and ignores the locale
            const auto result = std::to_chars(m_buffer, m_buffer + sizeof m_buffer, value,
                                              std::chars_format::fixed, 4);
            m_view = std::string_view(m_buffer, static_cast<std::size_t>(result.ptr - m_buffer));
        }
    }
    CoordinateText(const CoordinateText&) = delete;
    CoordinateText& operator=(const CoordinateText&) = delete;

    std::string_view view() const { return m_view; }

  private:
    // The usual coordinate by integer digits: correct where value * 10^4 lies clearly off a
    // rounding tie and small enough for the product's error to stay below that margin;
    // false leaves the rest to to_chars.
    bool FormatScaled(double value) {
        constexpr double kLargest = 1e5;
        constexpr double kTieMargin = 1e-5;
        const double scaled = std::fabs(value) * 1e4;
        if (!(std::fabs(value) < kLargest)) {
            return false;
        }
        const double whole = std::floor(scaled);
        if (std::fabs(scaled - whole - 0.5) < kTieMargin) {
            return false;
        }
        auto digits = static_cast<long long>(scaled - whole < 0.5 ? whole : whole + 1);
        char reversed[16];
        int count = 0;
        for (int i = 0; i < 4; ++i, digits /= 10) {
            reversed[count++] = static_cast<char>('0' + digits % 10);
        }
        reversed[count++] = '.';
        do {
            reversed[count++] = static_cast<char>('0' + digits % 10);
            digits /= 10;
        } while (digits > 0);
        char* out = m_buffer;
        if (value < 0.0) {
            *out++ = '-';
        }
        while (count > 0) {
            *out++ = reversed[--count];
        }
        m_view = std::string_view(m_buffer, static_cast<std::size_t>(out - m_buffer));
        return true;
    }

    // room for the largest double in fixed notation: 309 digits, sign, point and decimals
    char m_buffer[320];
    std::string_view m_view;
};

// The bond orders at each atom in half units (an aromatic bond counts 3).
std::vector<long long> HalfBondSums(const MoleculeTable& table) {
    std::vector<long long> sums(table.atoms.size(), 0);
    for (const TableBond& bond : table.bonds) {
        const long long half = bond.type == 4 ? 3 : 2LL * bond.type;
        sums[static_cast<std::size_t>(bond.atom1)] += half;
        sums[static_cast<std::size_t>(bond.atom2)] += half;
    }
    return sums;
}

// The valence that gives the atom its stated hydrogens: its bond orders, rounded up, plus
// them; without stated hydrogens its written valence (0 for an atom that has no valence at
// all, -1 when none is written).
long long StatedValence(const TableAtom& atom, long long halfBondSum) {
    if (atom.hydrogens < 0) {
        return atom.valence;
    }
    return (halfBondSum + 1) / 2 + atom.hydrogens;
}

bool IsWritableSymbol(std::string_view symbol) {
    if (symbol.empty()) {
        return false;
    }
    for (const char c : symbol) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7F) {
            return false;
        }
    }
    return true;
}

void CheckAtom(const TableAtom& atom, std::size_t index) {
    if (!IsWritableSymbol(atom.symbol)) {
        Reject("atom", index, "its symbol is empty or holds blanks or control characters");
    }
    if (!std::isfinite(atom.x) || !std::isfinite(atom.y) || !std::isfinite(atom.z)) {
        Reject("atom", index, "a coordinate is not a finite number");
    }
    if (atom.radical < 0 || atom.radical > kMaxRadical) {
        Reject("atom", index, "radical " + std::to_string(atom.radical) + " is not 0 to 3");
    }
    if (atom.massNumber < 0) {
        Reject("atom", index, "negative mass number");
    }
    if (atom.hydrogens < -1) {
        Reject("atom", index, "negative hydrogen count");
    }
    if (atom.valence < -1) {
        Reject("atom", index, "negative valence");
    }
}

void CheckBond(const TableBond& bond, std::size_t index, std::size_t atoms) {
    const auto inTable = [atoms](int atom) {
        return atom >= 0 && static_cast<std::size_t>(atom) < atoms;
    };
    if (!inTable(bond.atom1) || !inTable(bond.atom2)) {
        Reject("bond", index, "an atom that is not in the molecule");
    }
    if (bond.atom1 == bond.atom2) {
        Reject("bond", index, "from an atom to itself");
    }
    if (bond.type < 1) {
        Reject("bond", index, "type " + std::to_string(bond.type) + " is not a bond type");
    }
}

void CheckTable(const MoleculeTable& table) {
    if (table.name.find_first_of("\r\n") != std::string::npos) {
        throw std::invalid_argument("the name holds a line break");
    }
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        CheckAtom(table.atoms[i], i);
    }
    for (std::size_t i = 0; i < table.bonds.size(); ++i) {
        CheckBond(table.bonds[i], i, table.atoms.size());
    }
}

bool FitsV2000(const TableAtom& atom, long long valence) {
    return atom.symbol.size() <= kV2000SymbolWidth && std::abs(atom.charge) <= kV2000MaxCharge &&
           atom.massNumber <= kV2000MaxMassNumber && valence <= kV2000MaxValence &&
           CoordinateText(atom.x).view().size() <= kCoordinateWidth &&
           CoordinateText(atom.y).view().size() <= kCoordinateWidth &&
           CoordinateText(atom.z).view().size() <= kCoordinateWidth;
}

// The stereo code a format writes for the bond's mark; 0 for none, and for a mark its type
// cannot carry (a wedge on a double bond, an unknown geometry on a single one).
int BondStereoCode(const TableBond& bond, const StereoCodes& codes) {
    switch (bond.stereo) {
        case StereoMark::kWedge:
            return bond.type == 1 ? codes.wedge : 0;
        case StereoMark::kHash:
            return bond.type == 1 ? codes.hash : 0;
        case StereoMark::kEither:
            return bond.type == 1 ? codes.either : 0;
        case StereoMark::kEitherDouble:
            return bond.type == 2 ? codes.eitherDouble : 0;
        case StereoMark::kNone:
            break;
    }
    return 0;
}

// The name line, the program line (program name, no date, the dimension) and an empty comment.
void AppendHeader(const MoleculeTable& table, std::string& out) {
    out.append(table.name).push_back('\n');
    out.append("  molstruc          ").append(HasDepth(table) ? "3D" : "2D").push_back('\n');
    out.push_back('\n');
}

// ---- V2000

// Property lines of one kind ("M  CHG", "M  RAD", "M  ISO") for the atoms with a value.
template <typename Value>
void AppendPropertyLines(const MoleculeTable& table, std::string_view tag, Value value,
                         std::string& out) {
    std::vector<std::pair<std::size_t, int>> entries;
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        if (const int v = value(table.atoms[i]); v != 0) {
            entries.emplace_back(i + 1, v);
        }
    }
    for (std::size_t start = 0; start < entries.size(); start += kV2000EntriesPerLine) {
        const std::size_t end = std::min(entries.size(), start + kV2000EntriesPerLine);
        out.append(tag);
        AppendInt(out, static_cast<long long>(end - start), 3);
        for (std::size_t k = start; k < end; ++k) {
            AppendInt(out, static_cast<long long>(entries[k].first), 4);
            AppendInt(out, entries[k].second, 4);
        }
        out.push_back('\n');
    }
}

void AppendV2000Atom(const TableAtom& atom, long long valence, std::string& out) {
    AppendPadded(out, CoordinateText(atom.x).view(), kCoordinateWidth);
    AppendPadded(out, CoordinateText(atom.y).view(), kCoordinateWidth);
    AppendPadded(out, CoordinateText(atom.z).view(), kCoordinateWidth);
    out.push_back(' ');
    out.append(atom.symbol).append(kV2000SymbolWidth - atom.symbol.size(), ' ');
    // Mass difference, charge, stereo parity and hydrogen count are left at 0: charges and
    // isotopes go to the property block, which supersedes those columns.
    out.append(" 0  0  0  0  0");
    AppendInt(out, valence < 0 ? 0 : (valence == 0 ? kV2000NoValence : valence), 3);
    out.append("  0  0  0  0  0  0\n");
}

void AppendV2000(const MoleculeTable& table, const std::vector<long long>& valences,
                 std::string& out) {
    AppendInt(out, static_cast<long long>(table.atoms.size()), 3);
    AppendInt(out, static_cast<long long>(table.bonds.size()), 3);
    out.append("  0  0  0  0  0  0  0  0999 V2000\n");
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        AppendV2000Atom(table.atoms[i], valences[i], out);
    }
    for (const TableBond& bond : table.bonds) {
        AppendInt(out, bond.atom1 + 1, 3);
        AppendInt(out, bond.atom2 + 1, 3);
        AppendInt(out, bond.type, 3);
        AppendInt(out, BondStereoCode(bond, kV2000StereoCodes), 3);
        out.append("  0  0  0\n");
    }
    AppendPropertyLines(
        table, "M  CHG", [](const TableAtom& a) { return a.charge; }, out);
    AppendPropertyLines(
        table, "M  RAD", [](const TableAtom& a) { return a.radical; }, out);
    AppendPropertyLines(
        table, "M  ISO", [](const TableAtom& a) { return a.massNumber; }, out);
    out.append("M  END\n");
}

// ---- V3000

// One statement as "M  V30" lines of at most 80 characters: a longer one is cut after a blank,
// the line ending in "-" and the rest following on the next line.
void AppendV3000Statement(std::string_view statement, std::string& out) {
    const std::size_t room = kV3000MaxLine - kV3000Tag.size() - 1;  // the "-" takes one
    while (statement.size() > room + 1) {
        std::size_t cut = statement.rfind(' ', room - 1);
        if (cut == std::string_view::npos || cut == 0) {
            cut = room - 1;  // a word longer than a line is cut where it must be
        }
        out.append(kV3000Tag).append(statement.substr(0, cut + 1)).append("-\n");
        statement.remove_prefix(cut + 1);
    }
    out.append(kV3000Tag).append(statement).push_back('\n');
}

std::string V3000AtomStatement(const TableAtom& atom, std::size_t index, long long valence) {
    std::string s = std::to_string(index + 1);
    s.append(" ").append(atom.symbol);
    for (const double c : {atom.x, atom.y, atom.z}) {
        s.append(" ").append(CoordinateText(c).view());
    }
    s.append(" 0");  // no atom-atom mapping
    if (atom.charge != 0) {
        s.append(" CHG=").append(std::to_string(atom.charge));
    }
    if (atom.radical != 0) {
        s.append(" RAD=").append(std::to_string(atom.radical));
    }
    if (atom.massNumber != 0) {
        s.append(" MASS=").append(std::to_string(atom.massNumber));
    }
    if (valence >= 0) {
        s.append(" VAL=").append(std::to_string(valence == 0 ? kV3000NoValence : valence));
    }
    return s;
}

std::string V3000BondStatement(const TableBond& bond, std::size_t index) {
    std::string s = std::to_string(index + 1);
    s.append(" ").append(std::to_string(bond.type));
    s.append(" ").append(std::to_string(bond.atom1 + 1));
    s.append(" ").append(std::to_string(bond.atom2 + 1));
    if (const int stereo = BondStereoCode(bond, kV3000StereoCodes); stereo != 0) {
        s.append(" CFG=").append(std::to_string(stereo));
    }
    return s;
}

void AppendV3000(const MoleculeTable& table, const std::vector<long long>& valences,
                 std::string& out) {
    out.append("  0  0  0     0  0            999 V3000\n");
    AppendV3000Statement("BEGIN CTAB", out);
    AppendV3000Statement("COUNTS " + std::to_string(table.atoms.size()) + " " +
                             std::to_string(table.bonds.size()) + " 0 0 0",
                         out);
    AppendV3000Statement("BEGIN ATOM", out);
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        AppendV3000Statement(V3000AtomStatement(table.atoms[i], i, valences[i]), out);
    }
    AppendV3000Statement("END ATOM", out);
    if (!table.bonds.empty()) {
        AppendV3000Statement("BEGIN BOND", out);
        for (std::size_t i = 0; i < table.bonds.size(); ++i) {
            AppendV3000Statement(V3000BondStatement(table.bonds[i], i), out);
        }
        AppendV3000Statement("END BOND", out);
    }
    AppendV3000Statement("END CTAB", out);
    out.append("M  END\n");
}

std::vector<long long> StatedValences(const MoleculeTable& table) {
    const std::vector<long long> sums = HalfBondSums(table);
    std::vector<long long> valences(table.atoms.size());
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        valences[i] = StatedValence(table.atoms[i], sums[i]);
    }
    return valences;
}

MolfileVersion VersionOf(const MoleculeTable& table, const std::vector<long long>& valences) {
    if (table.atoms.size() > kV2000MaxCount || table.bonds.size() > kV2000MaxCount) {
        return MolfileVersion::kV3000;
    }
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        if (!FitsV2000(table.atoms[i], valences[i])) {
            return MolfileVersion::kV3000;
        }
    }
    for (const TableBond& bond : table.bonds) {
        if (bond.type > kV2000MaxBondType) {
            return MolfileVersion::kV3000;
        }
    }
    return MolfileVersion::kV2000;
}

void AppendChecked(const MoleculeTable& table, const std::vector<long long>& valences,
                   MolfileVersion version, std::string& out) {
    out.reserve(out.size() + kHeaderSize + table.atoms.size() * kV2000AtomLineSize +
                table.bonds.size() * kV2000BondLineSize);
    AppendHeader(table, out);
    if (version == MolfileVersion::kV2000) {
        AppendV2000(table, valences, out);
    } else {
        AppendV3000(table, valences, out);
    }
}

}  // namespace

MolfileVersion ChooseMolfileVersion(const MoleculeTable& table) {
    CheckTable(table);
    return VersionOf(table, StatedValences(table));
}

void AppendMolfile(const MoleculeTable& table, MolfileVersion version, std::string& out) {
    CheckTable(table);
    const std::vector<long long> valences = StatedValences(table);
    if (version == MolfileVersion::kV2000 && VersionOf(table, valences) != version) {
        throw std::invalid_argument("the molecule does not fit a V2000 molfile");
    }
    AppendChecked(table, valences, version, out);
}

void AppendMolfile(const MoleculeTable& table, std::string& out) {
    CheckTable(table);
    const std::vector<long long> valences = StatedValences(table);
    AppendChecked(table, valences, VersionOf(table, valences), out);
}

std::string MolfileText(const MoleculeTable& table) {
    std::string out;
    AppendMolfile(table, out);
    return out;
}

}  // namespace molstruct::io
