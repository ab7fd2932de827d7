/*
 * Turns the text of a SMARTS pattern into a SmartsPattern of atoms, bonds and nested patterns, in
 * one left-to-right pass of recursive descent. ParseChain walks a chain element by element and
 * hands atoms, bonds, branches and ring digits to their own methods. Bracketed atoms and written
 * bonds become expression trees through ParseLevel, and a $( ) inside brackets leads back into
 * ParseChain. The methods share m_pos, the next character to read, and advance it past what they
 * consume. A syntax error throws SmartsSyntaxError with a 1-based position, so no partial pattern
 * is returned.
 */
#include "molstruct/search/smarts_parser.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "molstruct/model/element_symbols.h"

namespace molstruct {

SmartsSyntaxError::SmartsSyntaxError(int position, const std::string& reason)
    : std::invalid_argument("position " + std::to_string(position) + ": " + reason),
      m_position(position) {}

namespace {

// The atomic number of an element symbol; 0 for "*" and for a symbol that names no element.
int ElementNumber(std::string_view symbol) {
    return std::max(AtomicNumber(symbol), 0);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

// Largest number a count, an isotope or a map may have.
constexpr int kMaxNumber = 9999;

// Lower case letters that begin a primitive inside brackets.
bool BeginsLowerPrimitive(char c) {
    // ParseLevel relies on this set to notice an implied '&', and ReadUpperPrimitive to tell two
    // primitives from a misspelt symbol. The t is here for "te" alone; ReadLowerPrimitive refuses
    // it without the e.
    return std::string_view("abchnoprstvx").find(c) != std::string_view::npos;
}

bool BeginsBondPrimitive(char c) {
    return std::string_view("-=#:~@/\\").find(c) != std::string_view::npos;
}

// Children are added before their parent, so the root is the last node of a finished expression.
// ParseBracketAtom and ParseBondExpression drop the root index that ParseLevel returns, so this
// order is what identifies the root.
template <class Test>
int AddNode(Expression<Test>& expression, typename Expression<Test>::Node node) {
    expression.nodes.push_back(std::move(node));
    return static_cast<int>(expression.nodes.size()) - 1;
}

template <class Test>
int AddLeaf(Expression<Test>& expression, Test test, int value = 0) {
    typename Expression<Test>::Node node;
    node.test = test;
    node.value = value;
    return AddNode(expression, std::move(node));
}

// Reads one pattern; positions in errors count from the start of the whole text.
class Parser {
  public:
    explicit Parser(std::string_view text) : m_text(text) {}

    SmartsPattern Parse() {
        // Tested before any parsing; the error points at the first character beyond the limit.
        if (m_text.size() > kMaxSmartsLength) {
            Fail(kMaxSmartsLength,
                 "pattern longer than " + std::to_string(kMaxSmartsLength) + " characters");
        }
        SmartsPattern pattern = ParseChain(false);
        if (m_pos < m_text.size()) {
            Fail(m_pos, "unmatched ')'");
        }
        return pattern;
    }

  private:
    // A ring number seen once and waiting for its partner. The bond is the one written before the
    // opening digit, empty if none was, and the position serves the error for a ring that is never
    // closed.
    struct OpenRing {
        int atom;
        std::optional<BondExpression> bond;
        std::size_t position;
    };
    // The atom is where the chain resumes after ')'. The atom count at '(' lets CloseBranch see
    // whether the branch added any atom.
    struct Branch {
        int atom;
        std::size_t atomsBefore;
    };
    // The state of one chain: the top-level pattern or the inside of one $().
    struct Chain {
        SmartsPattern pattern;
        // Index of the atom the next one is bonded to; -1 at the start and after a dot, when there
        // is none.
        int previous = -1;
        // A bond that has been written but not yet used by an atom or a ring digit.
        std::optional<BondExpression> bond;
        std::size_t bondPosition = 0;
        std::vector<Branch> branches;
        // Runs parallel to branches: entry i is the text index of the '(' that opened branch i,
        // kept for error messages.
        std::vector<std::size_t> branchPositions;
        std::map<int, OpenRing> rings;
    };

    // Returns '\0' past the end, so callers can look ahead without testing the length themselves.
    char Peek(std::size_t ahead = 0) const {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : '\0';
    }

    [[noreturn]] void Fail(std::size_t index, const std::string& reason) const {
        throw SmartsSyntaxError(static_cast<int>(index) + 1, reason);
    }

    [[noreturn]] void FailUnexpected() const {
        if (m_pos >= m_text.size()) {
            Fail(m_pos, "unexpected end of pattern");
        }
        Fail(m_pos, std::string("unexpected '") + m_text[m_pos] + "'");
    }

    // Branches and $( ) share this one count; CloseBranch and ReadRecursive lower it again. Only
    // $( ) makes the parser call itself, so the limit also bounds its call depth there.
    void Nest(std::size_t position) {
        if (++m_nesting > kMaxSmartsNesting) {
            Fail(position, "nesting deeper than " + std::to_string(kMaxSmartsNesting) + " levels");
        }
    }

    // Digits at the current position; nullopt without any.
    std::optional<int> ReadNumber() {
        const std::size_t start = m_pos;
        int number = 0;
        while (IsDigit(Peek())) {
            number = number * 10 + (Peek() - '0');
            ++m_pos;
            // Tested after each digit, so the number is at most 9999 before the next step and at
            // most 99999 after it; a long run of digits cannot overflow the int.
            if (number > kMaxNumber) {
                Fail(start, "number larger than " + std::to_string(kMaxNumber));
            }
        }
        if (m_pos == start) {
            return std::nullopt;
        }
        return number;
    }

    // Atoms, bonds, branches and ring bonds up to the end of the text, or for the inside of a
    // $(), up to its closing parenthesis (left unread).
    SmartsPattern ParseChain(bool nested) {
        Chain chain;
        while (m_pos < m_text.size()) {
            const char c = Peek();
            // A ')' ends a nested chain only when none of its own branches is open. In $(C(N)O)
            // the first ')' closes the branch around N and the second ends the chain, left for
            // ReadRecursive to consume.
            if (c == ')' && chain.branches.empty() && nested) {
                break;
            }
            ParseChainElement(chain, c);
        }
        FinishChain(chain);
        return std::move(chain.pattern);
    }

    void ParseChainElement(Chain& chain, char c) {
        if (c == '(') {
            OpenBranch(chain);
        } else if (c == ')') {
            CloseBranch(chain);
        } else if (c == '.') {
            if (chain.previous < 0 || chain.bond) {
                FailUnexpected();
            }
            // The next atom starts without a bond to what came before. Ring numbers stay open
            // across the dot, so C1.C1 still bonds its two atoms.
            chain.previous = -1;
            ++m_pos;
        } else if (BeginsBondPrimitive(c) || c == '!') {
            if (chain.previous < 0) {
                Fail(m_pos, "bond before any atom");
            }
            if (chain.bond) {
                FailUnexpected();
            }
            chain.bondPosition = m_pos;
            chain.bond = ParseBondExpression();
        } else if (IsDigit(c) || c == '%') {
            RingBond(chain);
        } else {
            const int atom = ParseAtom(chain.pattern);
            // With no previous atom there is no bond to add, and none can be pending: a bond needs
            // an atom before it, and a dot is refused while a bond waits.
            if (chain.previous >= 0) {
                AddBond(chain, chain.previous, atom, std::nullopt);
            }
            chain.previous = atom;
        }
    }

    void OpenBranch(Chain& chain) {
        // The bond belongs inside the branch: C(=O) is accepted, C=(O) is not.
        if (chain.bond) {
            Fail(chain.bondPosition, "bond before '('");
        }
        if (chain.previous < 0) {
            Fail(m_pos, "branch before any atom");
        }
        Nest(m_pos);
        chain.branches.push_back(Branch{chain.previous, chain.pattern.atoms.size()});
        chain.branchPositions.push_back(m_pos);
        ++m_pos;
    }

    void CloseBranch(Chain& chain) {
        if (chain.branches.empty()) {
            Fail(m_pos, "unmatched ')'");
        }
        if (chain.bond) {
            Fail(chain.bondPosition, "bond with no atom after it");
        }
        // Atoms are counted, not characters, so C(1) is as empty as C().
        if (chain.pattern.atoms.size() == chain.branches.back().atomsBefore) {
            Fail(chain.branchPositions.back(), "empty branch");
        }
        // In C(N)O this moves the chain from N back to C, so O is bonded to C and not to N.
        chain.previous = chain.branches.back().atom;
        chain.branches.pop_back();
        chain.branchPositions.pop_back();
        --m_nesting;
        ++m_pos;
    }

    void FinishChain(Chain& chain) {
        if (chain.bond) {
            Fail(chain.bondPosition, "bond with no atom after it");
        }
        if (!chain.branchPositions.empty()) {
            Fail(chain.branchPositions.back(), "unclosed '('");
        }
        // Ring numbers belong to one chain, so a digit inside $( ) cannot close a ring opened
        // outside it. The map is ordered by number, so the lowest open ring is the one reported.
        if (!chain.rings.empty()) {
            const auto& [number, open] = *chain.rings.begin();
            Fail(open.position, "ring bond " + std::to_string(number) + " is never closed");
        }
        if (chain.pattern.atoms.empty()) {
            Fail(m_pos, "empty pattern");
        }
    }

    // The bond written before the atom (or ring bond digit) is taken here.
    void AddBond(Chain& chain, int atom1, int atom2, std::optional<BondExpression> other) {
        PatternBond bond{atom1, atom2, {}};
        // For a ring bond, chain.bond was written at the closing digit and goes before the one
        // from the opening digit, passed as other. With neither, the bond gets the kDefault test.
        if (chain.bond) {
            bond.expression = std::move(*chain.bond);
        } else if (other) {
            bond.expression = std::move(*other);
        } else {
            AddLeaf(bond.expression, BondTest::kDefault);
        }
        // A moved-from optional still counts as set, so without the reset the next atom would find
        // a bond pending. RingBond resets it after opening a ring for the same reason.
        chain.bond.reset();
        chain.pattern.bonds.push_back(std::move(bond));
    }

    void RingBond(Chain& chain) {
        const std::size_t start = m_pos;
        if (chain.previous < 0) {
            Fail(start, "ring bond before any atom");
        }
        int number = 0;
        // A plain digit is a whole ring number, so C12 uses rings 1 and 2, while C%12 uses ring
        // 12. %01 and 1 name the same ring.
        if (Peek() == '%') {
            ++m_pos;
            if (!IsDigit(Peek()) || !IsDigit(Peek(1))) {
                Fail(start, "'%' needs two digits");
            }
            number = (Peek() - '0') * 10 + (Peek(1) - '0');
            m_pos += 2;
        } else {
            number = Peek() - '0';
            ++m_pos;
        }
        const auto open = chain.rings.find(number);
        if (open == chain.rings.end()) {
            chain.rings.emplace(number, OpenRing{chain.previous, std::move(chain.bond), start});
            chain.bond.reset();
            return;
        }
        const int other = open->second.atom;
        const std::string name = "ring bond " + std::to_string(number);
        if (other == chain.previous) {
            Fail(start, name + " joins an atom to itself");
        }
        // Refuses texts such as C1C1, where the chain has already bonded atoms 0 and 1. Both
        // directions are compared because the order of the two atoms in a stored bond carries no
        // meaning here.
        for (const PatternBond& bond : chain.pattern.bonds) {
            if ((bond.atom1 == other && bond.atom2 == chain.previous) ||
                (bond.atom2 == other && bond.atom1 == chain.previous)) {
                Fail(start, name + " repeats a bond");
            }
        }
        AddBond(chain, other, chain.previous, std::move(open->second.bond));
        // Closing a ring frees its number, so a later use of the same digit opens a new ring.
        chain.rings.erase(open);
    }

    // Logical operators by precedence: level 0 ';', 1 ',', 2 '&' written or implied, 3 '!'.
    template <class Test, class Primitive>
    int ParseLevel(Expression<Test>& expression, int level, Primitive& primitive) {
        // Pairs of '!' cancel out: !!C adds just the leaf for C, while !C adds the leaf and a kNot
        // node above it.
        if (level == 3) {
            bool negated = false;
            while (Peek() == '!') {
                negated = !negated;
                ++m_pos;
            }
            const int leaf = primitive(expression);
            if (!negated) {
                return leaf;
            }
            typename Expression<Test>::Node node;
            node.op = ExpressionOp::kNot;
            node.children.push_back(leaf);
            return AddNode(expression, std::move(node));
        }
        // For [C,N;R], level 0 collects two operands: the "C,N" that level 1 joins with kOr, and
        // R. The result is kAnd(kOr(C, N), R). Levels that find a single operand add no node and
        // pass its index up.
        const char op = level == 0 ? ';' : level == 1 ? ',' : '&';
        std::vector<int> children{ParseLevel(expression, level + 1, primitive)};
        while (true) {
            if (Peek() == op) {
                ++m_pos;
            } else if (level != 2 || !(primitive.Begins(Peek()) || Peek() == '!')) {
                break;
            }
            children.push_back(ParseLevel(expression, level + 1, primitive));
        }
        if (children.size() == 1) {
            return children.front();
        }
        typename Expression<Test>::Node node;
        node.op = level == 1 ? ExpressionOp::kOr : ExpressionOp::kAnd;
        node.children = std::move(children);
        return AddNode(expression, std::move(node));
    }

    // Lets ParseLevel serve bonds as well as atoms: Begins tells whether another primitive
    // follows, and the call reads one and returns its node index. AtomPrimitive does the same for
    // atoms.
    struct BondPrimitive {
        Parser& parser;
        bool Begins(char c) const { return BeginsBondPrimitive(c); }
        int operator()(BondExpression& expression) const {
            return parser.ReadBondPrimitive(expression);
        }
    };

    BondExpression ParseBondExpression() {
        BondExpression expression;
        BondPrimitive primitive{*this};
        ParseLevel(expression, 0, primitive);
        return expression;
    }

    int ReadBondPrimitive(BondExpression& expression) {
        static constexpr std::pair<char, BondTest> kBonds[] = {
            {'-', BondTest::kSingle},   {'=', BondTest::kDouble}, {'#', BondTest::kTriple},
            {':', BondTest::kAromatic}, {'~', BondTest::kAny},    {'@', BondTest::kRing},
            {'/', BondTest::kSingle},   {'\\', BondTest::kSingle}};
        for (const auto& [symbol, test] : kBonds) {
            if (Peek() == symbol) {
                ++m_pos;
                return AddLeaf(expression, test);
            }
        }
        FailUnexpected();
    }

    // An atom in brackets or of the organic subset; returns its index in the pattern.
    int ParseAtom(SmartsPattern& pattern) {
        PatternAtom atom;
        if (Peek() == '[') {
            ParseBracketAtom(pattern, atom);
        } else {
            ParseOrganicAtom(atom.expression);
        }
        // Appended only once fully read. Atoms inside a $( ) go into their own pattern, so they do
        // not shift the indices of this one.
        pattern.atoms.push_back(std::move(atom));
        return static_cast<int>(pattern.atoms.size()) - 1;
    }

    void ParseOrganicAtom(AtomExpression& expression) {
        const char c = Peek();
        const std::size_t start = m_pos;
        if (c == '*' || c == 'a' || c == 'A') {
            ++m_pos;
            AddLeaf(expression, c == '*'   ? AtomTest::kTrue
                                : c == 'a' ? AtomTest::kAromatic
                                           : AtomTest::kAliphatic);
            return;
        }
        // A lower case letter is looked up by its capital and tested as aromatic: c becomes
        // element 6 with kAromaticElement.
        if (IsLower(c) && std::string_view("bcnops").find(c) != std::string_view::npos) {
            ++m_pos;
            AddLeaf(expression, AtomTest::kAromaticElement,
                    ElementNumber(std::string(1, c - 'a' + 'A')));
            return;
        }
        if (!IsUpper(c)) {
            FailUnexpected();
        }
        std::string symbol(1, c);
        // Cl and Br are the two-letter symbols accepted without brackets, and they win over C or B
        // followed by another atom.
        if ((c == 'C' && Peek(1) == 'l') || (c == 'B' && Peek(1) == 'r')) {
            symbol += Peek(1);
        }
        if (symbol.size() == 1 && std::string_view("BCNOSPFI").find(c) == std::string_view::npos) {
            // A lower case letter that is no aromatic atom belongs to the symbol.
            const char next = Peek(1);
            // Everything in this block ends in an error; the lookahead only picks the symbol to
            // name. Mg is named whole, Kc is reported as K because c could be an atom of its own,
            // and Xx is reported as an unknown element.
            if (IsLower(next) &&
                (ElementNumber(symbol + next) > 0 ||
                 std::string_view("bcnops").find(next) == std::string_view::npos)) {
                symbol += next;
            }
            if (ElementNumber(symbol) == 0) {
                Fail(start, "unknown element '" + symbol + "'");
            }
            Fail(start, "element '" + symbol + "' must be written in brackets");
        }
        m_pos += symbol.size();
        AddLeaf(expression, AtomTest::kAliphaticElement, ElementNumber(symbol));
    }

    struct AtomPrimitive {
        Parser& parser;
        // The pattern that owns the atom, needed because $( ) stores its inner pattern there and
        // not in the expression.
        SmartsPattern& pattern;
        bool Begins(char c) const {
            return IsUpper(c) || BeginsLowerPrimitive(c) || IsDigit(c) ||
                   std::string_view("*#+-$@").find(c) != std::string_view::npos;
        }
        int operator()(AtomExpression& expression) const {
            return parser.ReadAtomPrimitive(pattern, expression);
        }
    };

    void ParseBracketAtom(SmartsPattern& pattern, PatternAtom& atom) {
        m_bracketStart = m_pos;
        ++m_pos;
        if (Peek() == ']') {
            Fail(m_bracketStart, "empty atom '[]'");
        }
        // Finds the one index where an H may be the element, just after any leading mass number.
        // With '[' at index 0 that is 1 for [H] and 2 for [2H].
        m_hydrogenSlot = m_pos;
        while (IsDigit(m_text.size() > m_hydrogenSlot ? m_text[m_hydrogenSlot] : '\0')) {
            ++m_hydrogenSlot;
        }
        // A $( ) in the expression can parse brackets of its own and overwrite the member, so it
        // is put back for the errors below. m_hydrogenSlot needs no such care: after a nested
        // bracket it lies behind m_pos and can no longer match.
        const std::size_t bracketStart = m_bracketStart;
        AtomPrimitive primitive{*this, pattern};
        ParseLevel(atom.expression, 0, primitive);
        m_bracketStart = bracketStart;
        // ':' begins no atom primitive, so ParseLevel stops in front of it and it can only
        // introduce the map number.
        if (Peek() == ':') {
            ++m_pos;
            const std::optional<int> map = ReadNumber();
            if (!map) {
                Fail(m_pos - 1, "':' needs an atom map number");
            }
            atom.map = *map;
        }
        if (Peek() != ']') {
            if (m_pos >= m_text.size()) {
                Fail(m_bracketStart, "unclosed '['");
            }
            FailUnexpected();
        }
        ++m_pos;
    }

    // A count after a primitive's letter; the default when no digits follow.
    int ReadCount(int fallback) {
        // Skips the letter itself. A fallback of -1 cannot be a written count, so a bare r stays
        // distinct from r0; the callers that pass 1 treat D like D1.
        ++m_pos;
        return ReadNumber().value_or(fallback);
    }

    int ReadAtomPrimitive(SmartsPattern& pattern, AtomExpression& expression) {
        const char c = Peek();
        const std::size_t start = m_pos;
        if (c == '\0') {
            Fail(m_bracketStart, "unclosed '['");
        }
        if (IsDigit(c)) {
            // ReadNumber cannot come back empty, as a digit is at hand. Digits after a counting
            // letter are consumed by ReadCount, so a number arriving here is a mass, as in [13C].
            return AddLeaf(expression, AtomTest::kIsotope, *ReadNumber());
        }
        switch (c) {
            case '*':
                ++m_pos;
                return AddLeaf(expression, AtomTest::kTrue);
            case '#': {
                ++m_pos;
                const std::optional<int> number = ReadNumber();
                if (!number) {
                    Fail(start, "'#' needs an atomic number");
                }
                return AddLeaf(expression, AtomTest::kAtomicNumber, *number);
            }
            case '+':
            case '-':
                return AddLeaf(expression, AtomTest::kCharge, ReadCharge());
            case '$':
                return ReadRecursive(pattern, expression);
            case '@':
                // Chirality is accepted and not matched.
                while (Peek() == '@' || Peek() == '?') {
                    ++m_pos;
                }
                // The leaf gives the surrounding '&' an operand that changes nothing: [C@H] reads
                // as C, kTrue and H.
                return AddLeaf(expression, AtomTest::kTrue);
            default:
                break;
        }
        if (IsLower(c)) {
            return ReadLowerPrimitive(expression);
        }
        if (IsUpper(c)) {
            return ReadUpperPrimitive(expression);
        }
        FailUnexpected();
    }

    // Accepts a number or repeated signs: +2 and ++ both give 2, a lone - gives -1, and +0 gives
    // 0.
    int ReadCharge() {
        const char sign = Peek();
        ++m_pos;
        int magnitude = 1;
        if (const std::optional<int> number = ReadNumber()) {
            magnitude = *number;
        } else {
            while (Peek() == sign) {
                ++magnitude;
                ++m_pos;
            }
        }
        return sign == '+' ? magnitude : -magnitude;
    }

    int ReadRecursive(SmartsPattern& pattern, AtomExpression& expression) {
        const std::size_t start = m_pos;
        if (Peek(1) != '(') {
            Fail(start, "'$' needs '('");
        }
        Nest(start);
        m_pos += 2;
        const std::size_t bracketStart = m_bracketStart;
        SmartsPattern inner = ParseChain(true);
        m_bracketStart = bracketStart;
        // ParseChain stops at its closing ')' or at the end of the text, so this catches only the
        // latter.
        if (Peek() != ')') {
            Fail(start, "unclosed '$('");
        }
        ++m_pos;
        --m_nesting;
        // The leaf's value is the index in the recursive list of the enclosing pattern: a second
        // $( ) gets 1. Patterns nested deeper are stored in inner, so they do not disturb this
        // numbering.
        pattern.recursive.push_back(std::move(inner));
        return AddLeaf(expression, AtomTest::kRecursive,
                       static_cast<int>(pattern.recursive.size()) - 1);
    }

    int ReadLowerPrimitive(AtomExpression& expression) {
        const char c = Peek();
        const std::string pair{c, Peek(1)};
        // The pairs are tried first; otherwise "as" would read as the aromatic test a followed by
        // an aromatic s.
        if (pair == "se" || pair == "te" || pair == "as") {
            m_pos += 2;
            return AddLeaf(expression, AtomTest::kAromaticElement,
                           ElementNumber(std::string{static_cast<char>(c - 'a' + 'A'), pair[1]}));
        }
        switch (c) {
            case 'a':
                ++m_pos;
                return AddLeaf(expression, AtomTest::kAromatic);
            case 'h':
                return AddLeaf(expression, AtomTest::kImplicitHydrogens, ReadCount(-1));
            case 'r':
                return AddLeaf(expression, AtomTest::kSmallestRing, ReadCount(-1));
            case 'v':
                return AddLeaf(expression, AtomTest::kValence, ReadCount(1));
            case 'x':
                return AddLeaf(expression, AtomTest::kRingBonds, ReadCount(-1));
            default:
                break;
        }
        if (std::string_view("bcnops").find(c) != std::string_view::npos) {
            ++m_pos;
            return AddLeaf(expression, AtomTest::kAromaticElement,
                           ElementNumber(std::string(1, static_cast<char>(c - 'a' + 'A'))));
        }
        FailUnexpected();
    }

    int ReadUpperPrimitive(AtomExpression& expression) {
        const char c = Peek();
        const std::size_t start = m_pos;
        const char next = Peek(1);
        if (IsLower(next)) {
            const std::string pair{c, next};
            // A two-letter element wins over two primitives, so [Sc] is scandium and not S with an
            // aromatic c. [Ch] names no element, and since h begins a primitive it reads as C and
            // h; [Ck] fails as unknown.
            if (ElementNumber(pair) > 0) {
                m_pos += 2;
                return AddLeaf(expression, AtomTest::kAliphaticElement, ElementNumber(pair));
            }
            if (!BeginsLowerPrimitive(next)) {
                Fail(start, "unknown element '" + pair + "'");
            }
        }
        switch (c) {
            case 'A':
                ++m_pos;
                return AddLeaf(expression, AtomTest::kAliphatic);
            case 'H':
                return ReadHydrogen(expression);
            case 'D':
                return AddLeaf(expression, AtomTest::kDegree, ReadCount(1));
            case 'X':
                return AddLeaf(expression, AtomTest::kConnections, ReadCount(1));
            case 'R':
                return AddLeaf(expression, AtomTest::kRingCount, ReadCount(-1));
            default:
                break;
        }
        // Reached by capitals with no meaning of their own in the switch, such as K, or C when no
        // two-letter element was found.
        const int element = ElementNumber(std::string(1, c));
        if (element == 0) {
            Fail(start, "unknown element '" + std::string(1, c) + "'");
        }
        ++m_pos;
        return AddLeaf(expression, AtomTest::kAliphaticElement, element);
    }

    // H is the element where it stands first in the brackets (after a mass number) and only a
    // charge or the map follows: [H], [2H], [H+]; elsewhere it counts hydrogens.
    int ReadHydrogen(AtomExpression& expression) {
        const char next = Peek(1);
        // [2H] has H in the slot with ']' next, so it is the element. [H2] has a digit next and
        // tests for two hydrogens; in [CH] the H stands past the slot and tests for one.
        if (m_pos == m_hydrogenSlot && (next == ']' || next == '+' || next == '-' || next == ':')) {
            ++m_pos;
            return AddLeaf(expression, AtomTest::kAtomicNumber, 1);
        }
        return AddLeaf(expression, AtomTest::kTotalHydrogens, ReadCount(1));
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    // Number of branches and $( ) open at this point, across all nested chains.
    int m_nesting = 0;
    // Index of the '[' being read, used only to place error messages.
    std::size_t m_bracketStart = 0;
    std::size_t m_hydrogenSlot = 0;
};

}  // namespace

SmartsPattern ParseSmarts(std::string_view text) {
    return Parser(text).Parse();
}

}  // namespace molstruct
