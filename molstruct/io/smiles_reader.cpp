/*
 * Turns SMILES text into a MoleculeTable in one left-to-right pass, then settles what needs the
 * whole molecule. ReadSmiles runs a SmilesParser whose Step reads one token at a time. Atoms and
 * ring numbers take the pending bond symbol in m_bond and attach to m_previous, the atom the next
 * bond starts from. Finish then rejects open constructs, sets stereo, kekulizes the aromatic bonds
 * and last counts hydrogens, in that order. The first error stops the reading, and a result then
 * carries that error instead of a table.
 */
#include "molstruct/io/smiles_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <unordered_set>
#include <utility>
#include <vector>

#include "molstruct/io/chirality_order.h"
#include "molstruct/io/kekulize.h"
#include "molstruct/io/smiles_valence.h"
#include "molstruct/io/table_graph.h"
#include "molstruct/model/element_symbols.h"

namespace molstruct::io {

namespace {

constexpr int kMaxIsotope = 999;
// ReadCharge also uses this bound to stop counting repeated signs, so a long run of '+' ends at 16
// and is refused.
constexpr int kMaxCharge = 15;
constexpr int kMaxAtomClass = 99999999;
// One digit or '%' with two digits gives 0 to 99, so a ring number indexes m_rings without a
// further check.
constexpr int kRingNumbers = 100;

// A bond as written: its order, whether it is aromatic, and a '/' or '\' mark.
struct BondSymbol {
    // Positions count from 1, which leaves 0 free to mean "none" here and in the other position
    // fields.
    int position = 0;  // 0 when no symbol was written
    char symbol = 0;
};

// The state of one ring number between its first and second use. CloseRing resets it, so a number
// can serve again, as in C1CC1C1CC1.
struct RingOpening {
    int atom = -1;  // -1 while the number is free
    int position = 0;
    BondSymbol bond;
    int orderSlot = -1;  // where the closing atom goes in the opening atom's neighbour order
};

// A bracket or organic-subset atom as parsed.
struct ParsedAtom {
    TableAtom atom;
    int atomicNumber = 0;
    // Bracket atoms state their hydrogens, none if no H is written; SetImplicitHydrogens fills in
    // the count for the others only.
    bool bracket = false;
};

class SmilesParser {
  public:
    // The parser keeps a view of the text, so the text must outlive it.
    explicit SmilesParser(std::string_view text) : m_text(text) { Reserve(); }

    SmilesReadResult Parse() {
        SmilesReadResult result;
        if (m_text.empty()) {
            Fail(1, "empty SMILES");
        }
        // Each Step either moves m_pos forward or sets m_error, and that is what makes this loop
        // end. A new token handler must keep to this.
        while (!m_error && m_pos < m_text.size()) {
            Step();
        }
        if (!m_error) {
            Finish();
        }
        if (m_error) {
            result.error = std::move(m_error);
        } else {
            result.table = std::move(m_table);
        }
        return result;
    }

  private:
    void Fail(int position, const std::string& reason) {
        // Only the first error is kept, so a later check cannot replace the position nearest the
        // cause.
        if (!m_error) {
            m_error = SmilesError{position, "position " + std::to_string(position) + ": " + reason};
        }
    }

    int Position() const { return static_cast<int>(m_pos) + 1; }
    char Peek(std::size_t ahead = 0) const {
        // Past the end this gives '\0', which matches no token, so callers can look ahead without
        // checking the length.
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
    }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    static std::string Shown(char c) {
        if (c >= ' ' && c < 127) {
            return std::string("'") + c + "'";
        }
        std::array<char, 8> hex{};
        // Without the cast a byte such as 0xC3 would be sign-extended where char is signed, and
        // print as more than two hex digits.
        std::snprintf(hex.data(), hex.size(), "0x%02X", static_cast<unsigned char>(c));
        return std::string("byte ") + hex.data();
    }

    void Step() {
        const char c = Peek();
        switch (c) {
            case '(':
                OpenBranch();
                return;
            case ')':
                CloseBranch();
                return;
            case '.':
                Dot();
                return;
            case '-':
            case '=':
            case '#':
            case ':':
            case '/':
            case '\\':
            case '$':
                ReadBondSymbol();
                return;
            case '%':
                ReadTwoDigitRingNumber();
                return;
            case '[':
                ReadBracketAtom();
                return;
            default:
                break;
        }
        if (IsDigit(c)) {
            // The digit is its own ring number, so C12 uses rings 1 and 2, not ring 12.
            RingBond(c - '0', Position());
            ++m_pos;
            return;
        }
        ReadOrganicAtom();
    }

    void ReadBondSymbol() {
        if (m_bond.position != 0) {
            Fail(Position(), "two bond symbols in a row");
            return;
        }
        if (Peek() == '$') {
            Fail(Position(), "quadruple bonds are not supported");
            return;
        }
        if (m_previous < 0) {
            Fail(Position(), "bond without an atom before it");
            return;
        }
        // The symbol waits here until the next atom or ring number takes it; a branch, a dot or
        // the end of the text that meets it still waiting is an error.
        m_bond = BondSymbol{Position(), Peek()};
        ++m_pos;
    }

    void OpenBranch() {
        // m_previous is still set just after a '(', so the character before must be checked as
        // well to refuse "C((C))".
        if (m_previous < 0 || (m_pos > 0 && m_text[m_pos - 1] == '(')) {
            Fail(Position(), "branch without an atom before it");
            return;
        }
        // The bond symbol belongs inside the branch: C(=O) is read, C=(O) is refused at the '='.
        if (m_bond.position != 0) {
            Fail(m_bond.position, "bond without an atom after it");
            return;
        }
        m_branches.push_back({m_previous, Position()});
        ++m_pos;
        m_branchEmpty = true;
    }

    void CloseBranch() {
        if (m_branches.empty()) {
            Fail(Position(), "unmatched ')'");
            return;
        }
        if (m_bond.position != 0) {
            Fail(m_bond.position, "bond without an atom after it");
            return;
        }
        // Only AddAtom clears the flag, so a branch with just a ring number, as in C(1), counts as
        // empty too.
        if (m_branchEmpty) {
            Fail(Position(), "empty branch");
            return;
        }
        // The chain goes on from the atom before the '(': in CC(O)N the N bonds to the second C,
        // not to O.
        m_previous = m_branches.back().first;
        m_branches.pop_back();
        ++m_pos;
    }

    void Dot() {
        if (m_previous < 0) {
            Fail(Position(), "'.' without an atom before it");
            return;
        }
        if (m_bond.position != 0) {
            Fail(m_bond.position, "bond without an atom after it");
            return;
        }
        if (!m_branches.empty()) {
            Fail(Position(), "'.' inside a branch");
            return;
        }
        // With no previous atom the next one starts unbonded. Open ring numbers stay open, though,
        // so C1.C1 still joins its two atoms through ring 1.
        m_previous = -1;
        m_dotPosition = Position();
        ++m_pos;
    }

    void ReadTwoDigitRingNumber() {
        const int position = Position();
        if (!IsDigit(Peek(1)) || !IsDigit(Peek(2))) {
            Fail(position, "'%' must be followed by two digits");
            return;
        }
        // For "%12" this is 1 * 10 + 2 = 12. "%01" names the same ring as "1".
        const int number = (Peek(1) - '0') * 10 + (Peek(2) - '0');
        m_pos += 3;
        RingBond(number, position);
    }

    static std::string RingName(int number) {
        std::string name(number < 10 ? "" : "%");
        name += std::to_string(number);
        return name;
    }

    // A ring-bond number after an atom: opens the ring or closes the one it names.
    void RingBond(int number, int position) {
        if (m_previous < 0) {
            Fail(position, "ring bond " + RingName(number) + " without an atom before it");
            return;
        }
        RingOpening& ring = m_rings[number];
        // Taking the symbol clears m_bond, so in C=1CCCCC1 the '=' goes to the ring bond and not
        // also to the next chain bond.
        const BondSymbol symbol = std::exchange(m_bond, BondSymbol{});
        if (ring.atom < 0) {
            ring = RingOpening{m_previous, position, symbol, -1};
            // For a chiral atom this puts a placeholder where the digit stands, because the
            // neighbour is unknown until the ring closes but its place in the written order
            // counts.
            ring.orderSlot = AppendToOrder(m_previous, -1);
            return;
        }
        CloseRing(number, position, symbol);
    }

    void CloseRing(int number, int position, BondSymbol symbol) {
        RingOpening& ring = m_rings[number];
        const int opening = ring.atom;
        const std::string name = "ring bond " + RingName(number);
        if (opening == m_previous) {
            Fail(position, name + " joins an atom to itself");
            return;
        }
        // Catches both C1C1, where the chain already joins the atoms, and C12CC12, where ring 1
        // has joined them before ring 2 closes.
        if (BondBetween(opening, m_previous)) {
            Fail(position, name + " duplicates a bond");
            return;
        }
        // A symbol at the closing number is read from the closing atom to the opening one.
        if (symbol.symbol == '/' || symbol.symbol == '\\') {
            // After the flip both ends are read from the opening atom to the closing one, the
            // direction AddBond stores. So '/' at the opening agrees with '\' at the closing.
            symbol.symbol = symbol.symbol == '/' ? '\\' : '/';
        }
        // A symbol at one end is enough; the ends conflict only when both have one and they
        // differ.
        if (ring.bond.position != 0 && symbol.position != 0 && ring.bond.symbol != symbol.symbol) {
            Fail(position, name + " has conflicting bond symbols");
            return;
        }
        const BondSymbol written = ring.bond.position != 0 ? ring.bond : symbol;
        AddBond(opening, m_previous, written);
        m_ringPairs.insert(PairKey(opening, m_previous));
        if (ring.orderSlot >= 0) {
            // In C[C@]1(F)CCO1 the order of atom 1 is {0, -1, 2, 3} until the ring closes; slot 1
            // then becomes 5, giving {0, 5, 2, 3}, the neighbours as written.
            m_orders[m_orderOf[opening]][ring.orderSlot] = m_previous;
        }
        AppendToOrder(m_previous, opening);
        ring = RingOpening{};
    }

    // A bond is either the chain bond from an atom's parent or a ring bond.
    bool BondBetween(int a, int b) const {
        // The parent of each atom and the set of ring pairs cover all bonds, so a check need not
        // search the bond list.
        if (m_parent[a] == b || m_parent[b] == a) {
            return true;
        }
        return m_ringPairs.contains(PairKey(a, b));
    }

    static std::uint64_t PairKey(int a, int b) {
        // Smaller index low, larger index high: the key is the same whichever atom is named first.
        const auto low = static_cast<std::uint64_t>(std::min(a, b));
        const auto high = static_cast<std::uint64_t>(std::max(a, b));
        return (high << 32U) | low;
    }

    // Adds to the bond list, m_directions and m_markPositions together, as all three share the
    // bond's index. Both atoms must already be in the table, since their aromatic flags are read.
    void AddBond(int from, int to, BondSymbol symbol) {
        TableBond bond;
        bond.atom1 = from;
        bond.atom2 = to;
        const bool bothAromatic = m_table.atoms[from].aromatic && m_table.atoms[to].aromatic;
        switch (symbol.symbol) {
            case '=':
                bond.type = 2;
                break;
            case '#':
                bond.type = 3;
                break;
            // An explicit '-' does not make the bond aromatic even between aromatic atoms, as for
            // the bond that joins the rings of c1ccccc1-c1ccccc1.
            case '-':
                break;
            default:  // none, ':', and '/' or '\' (which mark a bond next to a double bond)
                bond.aromatic = bothAromatic;
                break;
        }
        m_table.bonds.push_back(bond);
        m_directions.push_back(symbol.symbol == '/' || symbol.symbol == '\\' ? symbol.symbol : 0);
        m_markPositions.push_back(symbol.position);
    }

    // Appends a neighbour to the neighbour order of a chiral atom; returns its slot, or -1 for
    // an atom without chirality.
    int AppendToOrder(int atom, int neighbour) {
        const int order = m_orderOf[atom];
        if (order < 0) {
            return -1;
        }
        m_orders[order].push_back(neighbour);
        return static_cast<int>(m_orders[order].size()) - 1;
    }

    void ReadOrganicAtom() {
        const int position = Position();
        ParsedAtom parsed;
        const char c = Peek();
        const char next = Peek(1);
        std::string_view symbol;
        // The two-letter symbols come first, or "Cl" would be read as a carbon and a stray 'l'.
        // Other pairs split: "Sc" outside brackets is an S and an aromatic c.
        if (c == 'C' && next == 'l') {
            symbol = "Cl";
        } else if (c == 'B' && next == 'r') {
            symbol = "Br";
        } else if (std::string_view("BCNOPSFI*").find(c) != std::string_view::npos) {
            symbol = m_text.substr(m_pos, 1);
        } else if (std::string_view("bcnops").find(c) != std::string_view::npos) {
            parsed.atom.aromatic = true;
            symbol = m_text.substr(m_pos, 1);
        } else {
            Fail(position, "unexpected character " + Shown(c));
            return;
        }
        m_pos += symbol.size();
        parsed.atom.symbol = std::string(symbol);
        if (parsed.atom.aromatic) {
            parsed.atom.symbol[0] = static_cast<char>(parsed.atom.symbol[0] - 'a' + 'A');
        }
        parsed.atomicNumber = AtomicNumber(parsed.atom.symbol);
        AddAtom(std::move(parsed), position);
    }

    // An element or aromatic symbol at the start of a bracket atom.
    bool ReadBracketSymbol(ParsedAtom& parsed) {
        const int position = Position();
        // "se" must stand before "s", or [se] would be read as sulfur followed by an unexpected
        // 'e'.
        static constexpr std::array<std::string_view, 9> kAromatic = {"se", "as", "te", "b", "c",
                                                                      "n",  "o",  "p",  "s"};
        for (const std::string_view aromatic : kAromatic) {
            // substr cuts at the end of the text and throws only when m_pos is beyond it, which
            // cannot happen because m_pos moves only over characters already seen.
            if (m_text.substr(m_pos, aromatic.size()) == aromatic) {
                parsed.atom.aromatic = true;
                parsed.atom.symbol = std::string(aromatic);
                parsed.atom.symbol[0] = static_cast<char>(parsed.atom.symbol[0] - 'a' + 'A');
                m_pos += aromatic.size();
                parsed.atomicNumber = AtomicNumber(parsed.atom.symbol);
                return true;
            }
        }
        if (Peek() == '*') {
            parsed.atom.symbol.assign(1, '*');
            ++m_pos;
            return true;
        }
        if (Peek() < 'A' || Peek() > 'Z') {
            Fail(position, Peek() == ']' ? "bracket atom without an element"
                                         : "unknown element starting " + Shown(Peek()));
            return false;
        }
        const bool twoLetters = Peek(1) >= 'a' && Peek(1) <= 'z';
        // Two letters are tried before one, so [Sc] is scandium. If the pair names no element, the
        // first letter is tried alone and the second is left for the checks that follow.
        if (twoLetters && AtomicNumber(m_text.substr(m_pos, 2)) > 0) {
            parsed.atom.symbol = std::string(m_text.substr(m_pos, 2));
        } else if (AtomicNumber(m_text.substr(m_pos, 1)) > 0) {
            parsed.atom.symbol = std::string(m_text.substr(m_pos, 1));
        } else {
            Fail(position,
                 "unknown element '" + std::string(m_text.substr(m_pos, twoLetters ? 2 : 1)) + "'");
            return false;
        }
        m_pos += parsed.atom.symbol.size();
        parsed.atomicNumber = AtomicNumber(parsed.atom.symbol);
        return true;
    }

    // Up to maxDigits digits as a number, or -1 when there are none.
    int ReadNumber(std::size_t maxDigits) {
        // Starting from -1 tells "no digits" from a written 0. Further digits stay unread for the
        // caller's next step. The largest limit used is 9 digits, and 999999999 fits an int.
        int value = -1;
        for (std::size_t digits = 0; digits < maxDigits && IsDigit(Peek()); ++digits) {
            value = (value < 0 ? 0 : value * 10) + (Peek() - '0');
            ++m_pos;
        }
        return value;
    }

    bool ReadChirality(ParsedAtom& parsed) {
        if (Peek() != '@') {
            return true;
        }
        const int position = Position();
        ++m_pos;
        bool clockwise = false;
        if (Peek() == '@') {
            clockwise = true;
            ++m_pos;
        } else if (Peek() == 'T' && Peek(1) == 'H' && (Peek(2) == '1' || Peek(2) == '2')) {
            // "@TH1" is the same as "@" and "@TH2" the same as "@@".
            clockwise = Peek(2) == '2';
            m_pos += 3;
        } else {
            for (const std::string_view other : {"TH", "AL", "SP", "TB", "OH"}) {
                if (m_text.substr(m_pos, 2) == other) {
                    Fail(position, "chirality class '" + std::string(other) + "' is not supported");
                    return false;
                }
            }
        }
        parsed.atom.chirality = clockwise ? Chirality::kClockwise : Chirality::kAnticlockwise;
        return true;
    }

    bool ReadCharge(ParsedAtom& parsed) {
        const char sign = Peek();
        if (sign != '+' && sign != '-') {
            return true;
        }
        const int position = Position();
        ++m_pos;
        int size = 1;
        if (IsDigit(Peek())) {
            // A written number is the whole size, so "+2" and "++" both give 2.
            size = ReadNumber(2);
        } else {
            while (Peek() == sign && size <= kMaxCharge) {
                ++size;
                ++m_pos;
            }
        }
        if (size > kMaxCharge) {
            Fail(position, "charge too large");
            return false;
        }
        parsed.atom.charge = sign == '+' ? size : -size;
        return true;
    }

    void ReadBracketAtom() {
        const int open = Position();
        ++m_pos;
        ParsedAtom parsed;
        parsed.bracket = true;
        const int isotopePosition = Position();
        // Reads one digit more than kMaxIsotope has, so that 1000 is seen as too large and not as
        // 100 followed by a stray 0.
        const int isotope = ReadNumber(4);
        if (isotope > kMaxIsotope) {
            Fail(isotopePosition, "isotope too large");
            return;
        }
        parsed.atom.massNumber = isotope < 0 ? 0 : isotope;
        if (!ReadBracketSymbol(parsed) || !ReadChirality(parsed)) {
            return;
        }
        parsed.atom.hydrogens = 0;
        if (Peek() == 'H') {
            ++m_pos;
            const int count = ReadNumber(1);
            // A bare H means one hydrogen. One digit at most is read, so [CH4] has four, and in
            // [CH12] the 2 is an unexpected character.
            parsed.atom.hydrogens = count < 0 ? 1 : count;
        }
        if (!ReadCharge(parsed)) {
            return;
        }
        if (Peek() == ':') {
            ++m_pos;
            const int classPosition = Position();
            const int atomClass = ReadNumber(9);
            if (atomClass < 0 || atomClass > kMaxAtomClass) {
                Fail(classPosition,
                     atomClass < 0 ? "atom class without digits" : "atom class too large");
                return;
            }
            parsed.atom.atomClass = atomClass;
        }
        // Comes before the test for ']' so that a text that ends early is reported at its '['
        // rather than at the end.
        if (m_pos >= m_text.size()) {
            Fail(open, "unclosed '['");
            return;
        }
        if (Peek() != ']') {
            Fail(Position(), "unexpected character " + Shown(Peek()) + " in a bracket atom");
            return;
        }
        ++m_pos;
        AddAtom(std::move(parsed), open);
    }

    // Room for as many atoms and bonds as the text has characters, up to a bound, so that the
    // usual SMILES is read without growing a list.
    void Reserve() {
        constexpr std::size_t kMostReserved = 512;
        const std::size_t atoms = std::min(m_text.size(), kMostReserved);
        // An 80-character text reserves 80 atoms and 100 bonds, the extra quarter being for ring
        // closures. Beyond the bound the lists simply grow.
        const std::size_t bonds = atoms + atoms / 4;
        m_table.atoms.reserve(atoms);
        m_atomicNumbers.reserve(atoms);
        m_bracket.reserve(atoms);
        m_orderOf.reserve(atoms);
        m_parent.reserve(atoms);
        m_table.bonds.reserve(bonds);
        m_directions.reserve(bonds);
        m_markPositions.reserve(bonds);
    }

    // Appends to every per-atom list so that they share one index, then bonds the atom to
    // m_previous and makes it the new m_previous. The atom must be in the lists before AddBond and
    // AppendToOrder use it.
    void AddAtom(ParsedAtom parsed, int position) {
        if (static_cast<int>(m_table.atoms.size()) >= kMaxSmilesAtoms) {
            Fail(position, "more than " + std::to_string(kMaxSmilesAtoms) + " atoms");
            return;
        }
        const int index = static_cast<int>(m_table.atoms.size());
        const bool chiral = parsed.atom.chirality != Chirality::kNone;
        const int hydrogens = parsed.atom.hydrogens;
        m_table.atoms.push_back(std::move(parsed.atom));
        m_atomicNumbers.push_back(parsed.atomicNumber);
        m_bracket.push_back(parsed.bracket);
        m_orderOf.push_back(-1);
        m_parent.push_back(m_previous);
        if (chiral) {
            // Taken before emplace_back, the size is the index of the order about to be added.
            m_orderOf.back() = static_cast<int>(m_orders.size());
            m_orders.emplace_back();
            if (m_previous >= 0) {
                m_orders.back().push_back(m_previous);
            }
            if (hydrogens > 0) {
                // The hydrogen comes after the preceding atom and before ring numbers and later
                // atoms, because it is written inside the bracket.
                m_orders.back().push_back(-1);
            }
        }
        if (m_previous >= 0) {
            AddBond(m_previous, index, std::exchange(m_bond, BondSymbol{}));
            AppendToOrder(m_previous, index);
        }
        m_previous = index;
        m_branchEmpty = false;
        m_dotPosition = 0;
    }

    void Finish() {
        if (m_bond.position != 0) {
            Fail(m_bond.position, "bond without an atom after it");
        } else if (!m_branches.empty()) {
            Fail(m_branches.back().second, "'(' is never closed");
        } else if (m_dotPosition != 0) {
            Fail(m_dotPosition, "'.' without an atom after it");
        }
        // Reports the lowest open ring number, which need not be the one written first.
        for (int number = 0; number < kRingNumbers && !m_error; ++number) {
            if (m_rings[number].atom >= 0) {
                Fail(m_rings[number].position,
                     "ring bond " + RingName(number) + " is never closed");
            }
        }
        if (m_error) {
            return;
        }
        // Stereo is set before Kekulize, while a bond of type 2 is still one written with '='.
        // Hydrogens come after it, since they depend on the double bonds it places in the rings.
        SetChiralities();
        SetDoubleBondGeometries();
        if (m_error) {
            return;
        }
        const std::vector<int> failed = Kekulize(m_table);
        if (!failed.empty()) {
            std::string atoms;
            for (const int atom : failed) {
                atoms += (atoms.empty() ? "" : ", ") + std::to_string(atom + 1);
            }
            // Set directly and not through Fail: the error concerns several atoms, so it has
            // position 0 and lists atom numbers counted from 1.
            m_error = SmilesError{0, "atoms " + atoms + ": aromatic ring cannot be kekulized"};
            return;
        }
        SetImplicitHydrogens();
    }

    // '@'/'@@' name the order in which the neighbours were written; the table's reference order
    // is the hydrogen first, then ascending atoms: an odd permutation between them inverts it.
    void SetChiralities() {
        for (std::size_t atom = 0; atom < m_orderOf.size(); ++atom) {
            if (m_orderOf[atom] < 0) {
                continue;
            }
            const std::vector<int>& order = m_orders[m_orderOf[atom]];
            TableAtom& tableAtom = m_table.atoms[atom];
            // Three neighbours, with none for a lone pair, or four can be ordered. With other
            // counts the mark is dropped without an error.
            if (order.size() < 3 || order.size() > 4) {
                tableAtom.chirality = Chirality::kNone;
                continue;
            }
            // In N[C@@H](C)C(=O)O the order of atom 1 is {0, -1, 2, 3} and the reference order
            // {-1, 0, 2, 3}. One swap lies between them, so '@@' is stored as anticlockwise.
            tableAtom.chirality = ChiralityInOrder(tableAtom.chirality, order);
        }
    }

    struct Mark {
        int neighbour = -1;  // -1 when no bond at the atom is marked
        bool up = false;     // the neighbour lies "up" seen from the atom
        int conflict = 0;    // the position of a mark that puts a second neighbour on its side
    };

    // The '/' or '\' bond at an atom of a double bond, other than the double bond itself.
    Mark MarkedNeighbour(const TableGraph& graph, int atom, int doubleBond) const {
        Mark found;
        for (const TableGraph::Edge& edge : graph.edges(atom)) {
            const char direction = m_directions[edge.bond];
            if (edge.bond == doubleBond || direction == 0) {
                continue;
            }
            // '/' puts atom2 above atom1. In F/C=C/F the first F is atom1 of its bond and so lies
            // down from its carbon, while the second F is atom2 and lies up.
            const bool up = (m_table.bonds[edge.bond].atom1 == atom) == (direction == '/');
            if (found.neighbour < 0) {
                found = Mark{edge.neighbour, up, 0};
            } else if (found.up == up && found.conflict == 0) {
                found.conflict = m_markPositions[edge.bond];
            }
        }
        return found;
    }

    void SetDoubleBondGeometries() {
        // Text without '/' or '\' is done here and needs no graph.
        if (std::find_if(m_directions.begin(), m_directions.end(),
                         [](char direction) { return direction != 0; }) == m_directions.end()) {
            return;
        }
        const TableGraph graph(m_table);
        for (std::size_t b = 0; b < m_table.bonds.size() && !m_error; ++b) {
            TableBond& bond = m_table.bonds[b];
            if (bond.type != 2 || bond.aromatic) {
                continue;
            }
            const int index = static_cast<int>(b);
            if (HasOtherDoubleBond(m_table, graph, bond.atom1, index) ||
                HasOtherDoubleBond(m_table, graph, bond.atom2, index)) {
                continue;  // cumulated double bonds have no cis and trans
            }
            if (InRingSmallerThan(graph, bond, index, kSmallestStereoRing)) {
                // Marks next to such a ring bond are ignored, not reported as an error.
                continue;
            }
            const Mark mark1 = MarkedNeighbour(graph, bond.atom1, index);
            const Mark mark2 = MarkedNeighbour(graph, bond.atom2, index);
            // Both ends need a mark: F/C=CF is read, but its double bond gets no geometry.
            if (mark1.neighbour < 0 || mark2.neighbour < 0) {
                continue;
            }
            if (mark1.conflict != 0 || mark2.conflict != 0) {
                // The unused conflict is 0, so the larger value is the real position, or the later
                // one when both ends clash.
                Fail(std::max(mark1.conflict, mark2.conflict),
                     "bond marks put two neighbours of a double bond on one side");
                return;
            }
            bond.geometry =
                mark1.up == mark2.up ? DoubleBondGeometry::kCis : DoubleBondGeometry::kTrans;
            bond.reference1 = mark1.neighbour;
            bond.reference2 = mark2.neighbour;
        }
    }

    void SetImplicitHydrogens() {
        std::vector<int> orderSum(m_table.atoms.size(), 0);
        for (const TableBond& bond : m_table.bonds) {
            // Uses the kekulized orders: a benzene carbon sums 1 + 2 = 3, which leaves one
            // hydrogen.
            orderSum[bond.atom1] += bond.type;
            orderSum[bond.atom2] += bond.type;
        }
        for (std::size_t atom = 0; atom < m_table.atoms.size(); ++atom) {
            if (!m_bracket[atom]) {
                m_table.atoms[atom].hydrogens =
                    ImpliedHydrogens(m_atomicNumbers[atom], orderSum[atom]);
            }
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::optional<SmilesError> m_error;
    MoleculeTable m_table;
    // This list and m_bracket run parallel to m_table.atoms.
    std::vector<int> m_atomicNumbers;
    std::vector<bool> m_bracket;
    std::vector<char> m_directions;    // per bond: '/' or '\' read from atom1 to atom2, or 0
    std::vector<int> m_markPositions;  // per bond: where its symbol was written
    std::vector<int> m_parent;         // per atom: the atom its chain bond comes from, or -1
    std::unordered_set<std::uint64_t> m_ringPairs;  // the atom pairs of ring bonds
    std::vector<int> m_orderOf;              // per atom: its neighbour order in m_orders, or -1
    std::vector<std::vector<int>> m_orders;  // neighbours as written; -1 the hydrogen
    std::vector<std::pair<int, int>> m_branches;  // the atom and position of each open '('
    std::array<RingOpening, kRingNumbers> m_rings{};
    BondSymbol m_bond;
    // -1 at the start and after a '.', when the next atom has nothing to bond to.
    int m_previous = -1;
    // Not 0 only while a '.' still waits for its atom; Finish reports it if none came.
    int m_dotPosition = 0;
    bool m_branchEmpty = false;
};

}  // namespace

SmilesReadResult ReadSmiles(std::string_view smiles) {
    // A parser serves one text only: Parse moves its table or error out, and the temporary ends
    // with the call.
    return SmilesParser(smiles).Parse();
}

}  // namespace molstruct::io
