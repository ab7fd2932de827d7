#include "molstruct/inchi_worker/inchi_requests.h"

#include <inchi_api.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "molstruct/chemistry/element_masses.h"
#include "molstruct/io/inchi_grammar.h"
#include "molstruct/io/inchi_table_text.h"

namespace molstruct::io {
namespace {

// Frees what GetINCHI allocated.
struct InchiOutput {
    inchi_Output data{};
    InchiOutput() = default;
    InchiOutput(const InchiOutput&) = delete;
    InchiOutput& operator=(const InchiOutput&) = delete;
    ~InchiOutput() { FreeINCHI(&data); }
};

// Frees what GetStructFromINCHI allocated.
struct InchiOutputStruct {
    inchi_OutputStruct data{};
    InchiOutputStruct() = default;
    InchiOutputStruct(const InchiOutputStruct&) = delete;
    InchiOutputStruct& operator=(const InchiOutputStruct&) = delete;
    ~InchiOutputStruct() { FreeStructFromINCHI(&data); }
};

// The library's messages are separated by "; ".
std::vector<std::string> MessagesOf(const char* text) {
    std::vector<std::string> messages;
    if (text == nullptr) {
        return messages;
    }
    const std::string_view all(text);
    std::size_t start = 0;
    while (start < all.size()) {
        std::size_t end = all.find("; ", start);
        if (end == std::string_view::npos) {
            end = all.size();
        }
        if (end > start) {
            messages.emplace_back(all.substr(start, end - start));
        }
        start = end + 2;
    }
    return messages;
}

std::string AtomName(std::size_t index) {
    return "atom " + std::to_string(index + 1);
}

// Why the atom cannot be given to the library as it is; empty when it can.
std::string AtomProblem(const TableAtom& atom, std::size_t index, bool withCoordinates) {
    if (atom.symbol.empty() || atom.symbol.size() >= ATOM_EL_LEN) {
        return AtomName(index) + ": the symbol \"" + atom.symbol + "\" is no element";
    }
    if (atom.charge < -127 || atom.charge > 127) {
        return AtomName(index) + ": charge " + std::to_string(atom.charge) + " is out of range";
    }
    if (atom.massNumber < 0 || atom.massNumber >= ISOTOPIC_SHIFT_FLAG - ISOTOPIC_SHIFT_MAX) {
        return AtomName(index) + ": mass number " + std::to_string(atom.massNumber) +
               " is out of range";
    }
    if (atom.radical < 0 || atom.radical > INCHI_RADICAL_TRIPLET) {
        return AtomName(index) + ": radical " + std::to_string(atom.radical) + " is unknown";
    }
    if (atom.hydrogens < -1 || atom.hydrogens > 127) {
        return AtomName(index) + ": hydrogen count " + std::to_string(atom.hydrogens) +
               " is out of range";
    }
    if (atom.valence < -1 || atom.valence > 127) {
        return AtomName(index) + ": valence " + std::to_string(atom.valence) + " is out of range";
    }
    if (withCoordinates &&
        !(std::isfinite(atom.x) && std::isfinite(atom.y) && std::isfinite(atom.z))) {
        return AtomName(index) + ": its coordinates are not finite";
    }
    return {};
}

inchi_Atom InchiAtomOf(const TableAtom& atom, bool withCoordinates) {
    inchi_Atom out{};
    if (withCoordinates) {
        out.x = atom.x;
        out.y = atom.y;
        out.z = atom.z;
    }
    // D and T are hydrogen of mass 2 and 3, unless the atom states another mass.
    const bool heavyHydrogen = atom.symbol == "D" || atom.symbol == "T";
    const std::string_view symbol = heavyHydrogen ? "H" : std::string_view(atom.symbol);
    const int impliedMass = atom.symbol == "D" ? 2 : atom.symbol == "T" ? 3 : 0;
    std::memcpy(out.elname, symbol.data(), symbol.size());
    out.num_iso_H[0] = static_cast<S_CHAR>(atom.hydrogens);
    out.isotopic_mass = static_cast<AT_NUM>(atom.massNumber != 0 ? atom.massNumber : impliedMass);
    out.radical = static_cast<S_CHAR>(atom.radical);
    out.charge = static_cast<S_CHAR>(atom.charge);
    return out;
}

// The 2D stereo of a bond as seen from its first atom.
S_CHAR BondStereoOf(StereoMark mark) {
    switch (mark) {
        case StereoMark::kWedge:
            return INCHI_BOND_STEREO_SINGLE_1UP;
        case StereoMark::kHash:
            return INCHI_BOND_STEREO_SINGLE_1DOWN;
        case StereoMark::kEither:
            return INCHI_BOND_STEREO_SINGLE_1EITHER;
        case StereoMark::kEitherDouble:
            return INCHI_BOND_STEREO_DOUBLE_EITHER;
        case StereoMark::kNone:
            break;
    }
    return INCHI_BOND_STEREO_NONE;
}

// Why the bond cannot be given to the library; empty when it can. seen holds the atom pairs of
// the bonds before it.
std::string BondProblem(const TableBond& bond, std::size_t index, std::size_t atomCount,
                        std::set<std::pair<int, int>>& seen) {
    const std::string name = "bond " + std::to_string(index + 1);
    const auto inRange = [atomCount](int atom) {
        return atom >= 0 && static_cast<std::size_t>(atom) < atomCount;
    };
    if (!inRange(bond.atom1) || !inRange(bond.atom2)) {
        return name + ": joins an atom the molecule lacks";
    }
    if (bond.atom1 == bond.atom2) {
        return name + ": joins an atom to itself";
    }
    if (bond.type < INCHI_BOND_TYPE_SINGLE || bond.type > INCHI_BOND_TYPE_ALTERN) {
        return name + ": bond type " + std::to_string(bond.type) + " is unknown";
    }
    if (!seen.insert(std::minmax(bond.atom1, bond.atom2)).second) {
        return name + ": joins the atoms of an earlier bond again";
    }
    return {};
}

// Adds the bond to the adjacency list of its first atom, or of its second one (the stereo seen
// from the other end) when the first is full; false when both are.
bool AddBond(std::vector<inchi_Atom>& atoms, const TableBond& bond) {
    S_CHAR stereo = BondStereoOf(bond.stereo);
    int owner = bond.atom1;
    int other = bond.atom2;
    if (atoms[static_cast<std::size_t>(owner)].num_bonds >= MAXVAL) {
        std::swap(owner, other);
        if (stereo != INCHI_BOND_STEREO_DOUBLE_EITHER) {
            stereo = static_cast<S_CHAR>(-stereo);
        }
    }
    inchi_Atom& atom = atoms[static_cast<std::size_t>(owner)];
    if (atom.num_bonds >= MAXVAL) {
        return false;
    }
    atom.neighbor[atom.num_bonds] = static_cast<AT_NUM>(other);
    atom.bond_type[atom.num_bonds] = static_cast<S_CHAR>(bond.type);
    atom.bond_stereo[atom.num_bonds] = stereo;
    ++atom.num_bonds;
    return true;
}

// An atom with a written valence and no stated hydrogens has the hydrogens its valence leaves
// beside its bonds (an aromatic bond counts one).
void SetWrittenValenceHydrogens(const MoleculeTable& table, std::vector<inchi_Atom>& atoms) {
    std::vector<int> bondOrders(table.atoms.size(), 0);
    for (const TableBond& bond : table.bonds) {
        const int order = bond.type == INCHI_BOND_TYPE_ALTERN ? 1 : bond.type;
        bondOrders[static_cast<std::size_t>(bond.atom1)] += order;
        bondOrders[static_cast<std::size_t>(bond.atom2)] += order;
    }
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        const TableAtom& atom = table.atoms[i];
        if (atom.hydrogens == -1 && atom.valence >= 0) {
            atoms[i].num_iso_H[0] = static_cast<S_CHAR>(std::max(0, atom.valence - bondOrders[i]));
        }
    }
}

// The library's atoms for the table, or why there are none.
std::string InchiAtomsOf(const MoleculeTable& table, std::vector<inchi_Atom>& atoms) {
    const std::string countProblem = AtomCountProblem(table.atoms.size());
    if (!countProblem.empty()) {
        return countProblem;
    }
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        std::string problem = AtomProblem(table.atoms[i], i, table.hasCoordinates);
        if (!problem.empty()) {
            return problem;
        }
        atoms.push_back(InchiAtomOf(table.atoms[i], table.hasCoordinates));
    }
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < table.bonds.size(); ++i) {
        std::string problem = BondProblem(table.bonds[i], i, table.atoms.size(), seen);
        if (!problem.empty()) {
            return problem;
        }
        if (!AddBond(atoms, table.bonds[i])) {
            return "bond " + std::to_string(i + 1) + ": its atoms have more than " +
                   std::to_string(MAXVAL) + " bonds";
        }
    }
    SetWrittenValenceHydrogens(table, atoms);
    return {};
}

std::string LibraryFailure(int code, const char* message) {
    if (message != nullptr && *message != '\0') {
        return message;
    }
    return "the InChI library gave no result (code " + std::to_string(code) + ")";
}

// The InChIKey of an InChI; empty when the library refuses it.
std::string KeyOf(const std::string& inchi) {
    char key[32] = {};
    char extra1[80] = {};
    char extra2[80] = {};
    if (GetINCHIKeyFromINCHI(inchi.c_str(), 0, 0, key, extra1, extra2) != INCHIKEY_OK) {
        return {};
    }
    return key;
}

// An element symbol of the library (ASCII) as a wide string.
std::wstring AsciiWide(const char* symbol) {
    const std::string_view text(symbol, strnlen(symbol, ATOM_EL_LEN));
    return {text.begin(), text.end()};
}

// The mass number of an atom the library read: an absolute mass, or a shift from the element's
// average mass rounded to an integer.
int MassNumberOf(const inchi_Atom& atom) {
    const int mass = atom.isotopic_mass;
    if (mass < ISOTOPIC_SHIFT_FLAG - ISOTOPIC_SHIFT_MAX) {
        return mass;
    }
    const ElementMasses* masses = FindElementMasses(AsciiWide(atom.elname));
    const int average = masses != nullptr ? static_cast<int>(std::lround(masses->average)) : 0;
    return std::max(0, average + mass - ISOTOPIC_SHIFT_FLAG);
}

TableAtom TableAtomOf(const inchi_Atom& atom) {
    TableAtom out;
    out.symbol = atom.elname;
    out.charge = atom.charge;
    out.radical = atom.radical;
    out.massNumber = MassNumberOf(atom);
    out.hydrogens = std::max(0, static_cast<int>(atom.num_iso_H[0]));
    return out;
}

// The implicit 1H, D and T of each atom become H atoms of mass 1, 2 and 3 bonded to it.
void AddIsotopicHydrogens(const inchi_Atom& atom, int index, MoleculeTable& table) {
    for (int isotope = 1; isotope <= NUM_H_ISOTOPES; ++isotope) {
        for (int n = 0; n < atom.num_iso_H[isotope]; ++n) {
            TableAtom hydrogen;
            hydrogen.symbol = "H";
            hydrogen.massNumber = isotope;
            hydrogen.hydrogens = 0;
            table.bonds.push_back({index, static_cast<int>(table.atoms.size()), 1});
            table.atoms.push_back(hydrogen);
        }
    }
}

// The table of the library's structure, or why it has none.
std::string TableOf(const inchi_OutputStruct& out, MoleculeTable& table) {
    const auto count = static_cast<std::size_t>(std::max<int>(0, out.num_atoms));
    table.atoms.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        table.atoms.push_back(TableAtomOf(out.atom[i]));
    }
    std::set<std::pair<int, int>> seen;
    for (std::size_t i = 0; i < count; ++i) {
        const inchi_Atom& atom = out.atom[i];
        for (int j = 0; j < atom.num_bonds && j < MAXVAL; ++j) {
            const int other = atom.neighbor[j];
            if (other < 0 || static_cast<std::size_t>(other) >= count ||
                other == static_cast<int>(i)) {
                return "the InChI library gave a bond to an atom it lacks";
            }
            if (seen.insert(std::minmax(static_cast<int>(i), other)).second) {
                table.bonds.push_back({static_cast<int>(i), other, atom.bond_type[j]});
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        AddIsotopicHydrogens(out.atom[i], static_cast<int>(i), table);
    }
    return {};
}

// The table the library reads from the InChI.
InchiTable ReadWithLibrary(const std::string& inchi) {
    InchiTable result;
    std::string buffer(inchi);
    char options[] = "";
    inchi_InputINCHI input{buffer.data(), options};
    InchiOutputStruct output;
    const int code = GetStructFromINCHI(&input, &output.data);
    const bool made = (code == inchi_Ret_OKAY || code == inchi_Ret_WARNING) &&
                      output.data.num_atoms > 0 && output.data.atom != nullptr;
    if (!made) {
        result.error = "not a valid InChI: " + LibraryFailure(code, output.data.szMessage);
        return result;
    }
    result.error = TableOf(output.data, result.table);
    if (!result.error.empty()) {
        result.table = {};
        return result;
    }
    result.warnings = MessagesOf(output.data.szMessage);
    if (output.data.num_stereo0D > 0) {
        result.warnings.emplace_back(
            "the InChI's stereo is not kept: the molecule has no coordinates yet");
    }
    return result;
}

// The InChI the library writes for the atoms.
InchiResult WriteWithLibrary(std::vector<inchi_Atom>& atoms) {
    InchiResult result;
    char options[] = "";
    inchi_Input input{};
    input.atom = atoms.data();
    input.szOptions = options;
    input.num_atoms = static_cast<AT_NUM>(atoms.size());
    InchiOutput output;
    const int code = GetINCHI(&input, &output.data);
    const bool made =
        (code == inchi_Ret_OKAY || code == inchi_Ret_WARNING) && output.data.szInChI != nullptr;
    if (!made) {
        result.error = LibraryFailure(code, output.data.szMessage);
        return result;
    }
    result.inchi = output.data.szInChI;
    result.warnings = MessagesOf(output.data.szMessage);
    result.key = KeyOf(result.inchi);
    if (result.key.empty()) {
        result.error = "the InChI library made no InChIKey of " + result.inchi;
    }
    return result;
}

InchiResult WriteInchi(std::string_view tableText) {
    InchiResult result;
    MoleculeTable table;
    if (!MoleculeTableOfText(tableText, table)) {
        result.error = "malformed request";
        return result;
    }
    std::vector<inchi_Atom> atoms;
    result.error = InchiAtomsOf(table, atoms);
    return result.error.empty() ? WriteWithLibrary(atoms) : result;
}

}  // namespace

std::string AnswerInchiRequest(std::string_view request) {
    if (request.starts_with(kWriteInchiRequest)) {
        return TextOfInchiResult(WriteInchi(request.substr(kWriteInchiRequest.size())));
    }
    if (request.starts_with(kReadInchiRequest)) {
        return TextOfInchiTable(
            ReadWithLibrary(std::string(request.substr(kReadInchiRequest.size()))));
    }
    InchiResult refused;
    refused.error = "malformed request";
    return TextOfInchiResult(refused);
}

}  // namespace molstruct::io
