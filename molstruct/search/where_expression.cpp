/*
 * Turns the text of a filter condition into a tree kept as a flat node list, and tells for one
 * record's values at a time whether the condition holds. WhereParser reads the text once from left
 * to right; nodes name their children by index because the list grows, and may move in memory,
 * while it is being read. Evaluate then walks down from the root: Test handles nodes that yield
 * true or false, ValueOf those that yield a value, and CompareValues brings two values to one
 * verdict. Parsing ends at the first error with a WhereSyntaxError, and evaluating leaves the
 * expression unchanged.
 */
#include "molstruct/search/where_expression.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace molstruct {

// For "atoms > " the message is "position 7: '>' with nothing after it", and Position() returns
// the same 7.
WhereSyntaxError::WhereSyntaxError(int position, const std::string& reason)
    : std::invalid_argument("position " + std::to_string(position) + ": " + reason),
      m_position(position) {}

namespace {

using Node = WhereExpression::Node;

// Names match exactly, so "Atoms" is unknown. "field" is absent because it takes an argument;
// ParseName handles it before looking here.
constexpr std::array<std::pair<std::string_view, WhereKey>, 9> kKeys{{
    {"atoms", WhereKey::kAtoms},
    {"bonds", WhereKey::kBonds},
    {"weight", WhereKey::kWeight},
    {"formula", WhereKey::kFormula},
    {"name", WhereKey::kName},
    {"record", WhereKey::kRecord},
    {"valid", WhereKey::kValid},
    {"rings", WhereKey::kRings},
    {"hydrogens", WhereKey::kHydrogens},
}};

// Order matters: ParseComparison takes the first entry that fits, so each two-character operator
// must precede its one-character prefix. With "<" first, "atoms <= 5" would leave "= 5" to be read
// as an operand and fail.
constexpr std::array<std::pair<std::string_view, Node::Compare>, 9> kOperators{{
    {"<=", Node::Compare::kLessEqual},
    {">=", Node::Compare::kGreaterEqual},
    {"==", Node::Compare::kEqual},
    {"!=", Node::Compare::kNotEqual},
    {"!~", Node::Compare::kNotContains},
    {"<", Node::Compare::kLess},
    {">", Node::Compare::kGreater},
    {"=", Node::Compare::kEqual},
    {"~", Node::Compare::kContains},
}};

// Plain ASCII ranges do not depend on the locale and, unlike the <cctype> functions, accept a
// negative char such as a UTF-8 byte.
bool IsIdentifierStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsIdentifierChar(char c) {
    return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The whole text as a finite number, when it is one (surrounding blanks allowed).
std::optional<double> AsNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // At least one non-blank character exists here, so find_last_not_of cannot fail.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // std::from_chars takes a leading minus but no plus.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12 mg" is no number. "1e999" fails as out of range, and
    // "inf" and "nan", which from_chars accepts, fail the finite test.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Bytes outside A to Z pass unchanged, so multi-byte UTF-8 letters match only in the same case.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether text holds part, ASCII letters in either case.
bool ContainsFolded(std::string_view text, std::string_view part) {
    const auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                                   [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
    // Searching for an empty part returns begin(), which equals end() when text is empty too; the
    // second test makes an empty part count as contained there as well.
    return found != text.end() || part.empty();
}

// Strings are ordered byte by byte with case counted, so "Acid" = "acid" is false although "Acid"
// ~ "acid" is true. CompareValues deals with the two contains operators before calling this.
template <typename T>
bool Ordered(Node::Compare compare, const T& a, const T& b) {
    switch (compare) {
        case Node::Compare::kLess:
            return a < b;
        case Node::Compare::kLessEqual:
            return a <= b;
        case Node::Compare::kGreater:
            return a > b;
        case Node::Compare::kGreaterEqual:
            return a >= b;
        case Node::Compare::kEqual:
            return a == b;
        case Node::Compare::kNotEqual:
            return a != b;
        default:
            return false;
    }
}

// Numbers compare as numbers, also when given as text; anything else compares as text. A
// missing value makes every comparison false.
bool CompareValues(Node::Compare compare, const WhereValue& a, const WhereValue& b) {
    using Kind = WhereValue::Kind;
    // This covers != and !~ too: without an item X, field("X") != 5 is false, whereas not
    // field("X") = 5 is true.
    if (a.kind == Kind::kMissing || b.kind == Kind::kMissing) {
        return false;
    }
    const auto textOf = [](const WhereValue& v) {
        if (v.kind == Kind::kText) {
            return v.text;
        }
        // to_chars writes the shortest form that reads back as the same double, so 250.0 becomes
        // "250" and contains "25". 64 characters are ample for that form.
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v.number).ptr;
        return std::string(buffer, end);
    };
    if (compare == Node::Compare::kContains || compare == Node::Compare::kNotContains) {
        const bool contains = ContainsFolded(textOf(a), textOf(b));
        return compare == Node::Compare::kContains ? contains : !contains;
    }
    const auto numberOf = [](const WhereValue& v) {
        return v.kind == Kind::kNumber ? std::optional<double>(v.number) : AsNumber(v.text);
    };
    const std::optional<double> x = numberOf(a);
    const std::optional<double> y = numberOf(b);
    // Both sides must be numeric. A field text "10" against 5 compares as 10 > 5, true, while as
    // text "10" would sort before "5". A field text "high" against 5 falls through to the text
    // comparison below.
    if (x && y) {
        return Ordered(compare, *x, *y);
    }
    return Ordered(compare, textOf(a), textOf(b));
}

}  // namespace

// Recursive descent over the grammar
//   or      := and ("or" and)*
//   and     := unary ("and" unary)*
//   unary   := "not" unary | "(" or ")" | operand (operator operand)?
//   operand := number | string | key | "field" "(" string ")"
class WhereParser {
  public:
    // Holds a view only, so the caller's text must outlive the parser.
    explicit WhereParser(std::string_view text) : m_text(text) {}

    WhereExpression Parse() {
        // Checked before any reading: 4096 characters pass, 4097 fail. The bound also keeps
        // positions and node indices well within int.
        if (m_text.size() > kMaxWhereLength) {
            Fail(static_cast<int>(kMaxWhereLength) + 1,
                 "expression longer than " + std::to_string(kMaxWhereLength) + " characters");
        }
        SkipBlanks();
        if (AtEnd()) {
            Fail(Position(), "empty expression");
        }
        m_expression.m_root = ParseOr();
        SkipBlanks();
        // ParseOr stops where the grammar cannot go on, so leftovers surface here: "atoms > 5 6"
        // fails at the 6.
        if (!AtEnd()) {
            Fail(Position(), "unexpected '" + std::string(1, m_text[m_pos]) + "'");
        }
        // A member is not moved from implicitly. The parser is spent afterwards, so each text
        // needs a new one.
        return std::move(m_expression);
    }

  private:
    [[noreturn]] static void Fail(int position, const std::string& reason) {
        throw WhereSyntaxError(position, reason);
    }

    int Position() const { return static_cast<int>(m_pos) + 1; }
    bool AtEnd() const { return m_pos >= m_text.size(); }

    void SkipBlanks() {
        while (!AtEnd() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                            m_text[m_pos] == '\n' || m_text[m_pos] == '\r')) {
            ++m_pos;
        }
    }

    // The identifier at the current position, not taken.
    std::string_view PeekWord() const {
        std::size_t end = m_pos;
        if (end < m_text.size() && IsIdentifierStart(m_text[end])) {
            while (end < m_text.size() && IsIdentifierChar(m_text[end])) {
                ++end;
            }
        }
        return m_text.substr(m_pos, end - m_pos);
    }

    // Compares the whole identifier, so "order" is not taken as "or". Blanks are skipped even when
    // the word does not match.
    bool TakeWord(std::string_view word) {
        SkipBlanks();
        if (PeekWord() != word) {
            return false;
        }
        m_pos += word.size();
        return true;
    }

    int Add(Node node) {
        m_expression.m_nodes.push_back(std::move(node));
        return static_cast<int>(m_expression.m_nodes.size()) - 1;
    }

    // Collects a chain of one operator into a single node. "atoms and bonds and rings" adds truth
    // nodes 1, 3 and 6 and one kAnd node, 4, with children {1, 3, 6}. Without the word, the first
    // operand is returned as it is.
    int Join(Node::Type type, int first, int (WhereParser::*next)(), std::string_view word) {
        int joined = first;
        while (TakeWord(word)) {
            // Parsed before m_nodes is indexed, because parsing appends to the vector and may
            // reallocate it; a reference held across this call would dangle.
            const int operand = (this->*next)();
            // While joined is still the first operand a new node is needed, even if that operand
            // is a bracketed chain of the same type.
            if (m_expression.m_nodes[static_cast<std::size_t>(joined)].type != type ||
                joined == first) {
                Node node;
                node.type = type;
                node.children = {joined};
                joined = Add(std::move(node));
            }
            m_expression.m_nodes[static_cast<std::size_t>(joined)].children.push_back(operand);
        }
        return joined;
    }

    // The first operand is parsed as an argument, before Join looks for the word. As ParseOr
    // builds on ParseAnd, "a or b and c" groups as a or (b and c).
    int ParseOr() { return Join(Node::Type::kOr, ParseAnd(), &WhereParser::ParseAnd, "or"); }
    int ParseAnd() { return Join(Node::Type::kAnd, ParseUnary(), &WhereParser::ParseUnary, "and"); }

    // Brackets hold conditions, not values: "(atoms) > 5" stops with an error at the ">".
    int ParseUnary() {
        SkipBlanks();
        const int position = Position();
        // Bounds the recursion here and later in Test. The innermost comparison takes a level
        // itself, so 63 brackets around one value pass and a 64th fails. A throw leaves m_depth
        // raised, which does not matter as the parser is then discarded.
        if (++m_depth > kMaxWhereNesting) {
            Fail(position, "nested deeper than " + std::to_string(kMaxWhereNesting));
        }
        int node = 0;
        // Tried before the operand, where "not" would be an unknown name. It covers the whole
        // comparison: "not atoms > 5" means not (atoms > 5).
        if (TakeWord("not")) {
            Node negation;
            negation.type = Node::Type::kNot;
            negation.children = {ParseUnary()};
            node = Add(std::move(negation));
        } else if (!AtEnd() && m_text[m_pos] == '(') {
            ++m_pos;
            node = ParseOr();
            SkipBlanks();
            if (AtEnd() || m_text[m_pos] != ')') {
                Fail(position, "unclosed '('");
            }
            ++m_pos;
        } else {
            node = ParseComparison();
        }
        --m_depth;
        return node;
    }

    // Takes one operator at most, so "1 < atoms < 5" fails at the second "<".
    int ParseComparison() {
        const int left = ParseOperand();
        SkipBlanks();
        for (const auto& [text, compare] : kOperators) {
            if (m_text.substr(m_pos, text.size()) == text) {
                const int position = Position();
                m_pos += text.size();
                SkipBlanks();
                if (AtEnd()) {
                    Fail(position, "'" + std::string(text) + "' with nothing after it");
                }
                Node node;
                node.type = Node::Type::kCompare;
                node.compare = compare;
                node.children = {left, ParseOperand()};
                return Add(std::move(node));
            }
        }
        // No operator followed, so the value itself is the condition.
        Node truth;
        truth.type = Node::Type::kTruth;
        truth.children = {left};
        return Add(std::move(truth));
    }

    int ParseOperand() {
        SkipBlanks();
        if (AtEnd()) {
            Fail(Position(), "a value is missing at the end");
        }
        const char c = m_text[m_pos];
        if (c == '"' || c == '\'') {
            Node node;
            node.type = Node::Type::kText;
            node.text = ParseString();
            return Add(std::move(node));
        }
        if (IsDigit(c) || c == '.' || c == '-' || c == '+') {
            return ParseNumber();
        }
        if (IsIdentifierStart(c)) {
            return ParseName();
        }
        Fail(Position(), "unexpected '" + std::string(1, c) + "'");
    }

    int ParseNumber() {
        const int position = Position();
        std::size_t end = m_pos;
        if (m_text[end] == '-' || m_text[end] == '+') {
            ++end;
        }
        // A sign belongs to the number only straight after an e: "1e-5" is read whole, but "5-3"
        // ends after the 5. Malformed runs such as "1.2.3" are gathered whole and then refused by
        // AsNumber.
        while (end < m_text.size() && (IsDigit(m_text[end]) || m_text[end] == '.' ||
                                       m_text[end] == 'e' || m_text[end] == 'E' ||
                                       ((m_text[end] == '-' || m_text[end] == '+') && end > m_pos &&
                                        (m_text[end - 1] == 'e' || m_text[end - 1] == 'E')))) {
            ++end;
        }
        const std::optional<double> value = AsNumber(m_text.substr(m_pos, end - m_pos));
        // Refuses a number that runs into a name, such as "12abc".
        if (!value || (end < m_text.size() && IsIdentifierChar(m_text[end]))) {
            Fail(position, "bad number '" + std::string(m_text.substr(m_pos, end - m_pos)) + "'");
        }
        m_pos = end;
        Node node;
        node.type = Node::Type::kNumber;
        node.number = *value;
        return Add(std::move(node));
    }

    int ParseName() {
        const int position = Position();
        const std::string_view word = PeekWord();
        m_pos += word.size();
        if (word == "field") {
            return ParseField(position);
        }
        for (const auto& [name, key] : kKeys) {
            if (name == word) {
                Node node;
                node.type = Node::Type::kKey;
                node.key = key;
                return Add(std::move(node));
            }
        }
        Fail(position, "unknown name '" + std::string(word) + "'");
    }

    // position is that of the word "field", which an unclosed bracket is reported at.
    int ParseField(int position) {
        SkipBlanks();
        if (AtEnd() || m_text[m_pos] != '(') {
            Fail(Position(), "field must be followed by '(\"NAME\")'");
        }
        ++m_pos;
        SkipBlanks();
        if (AtEnd() || (m_text[m_pos] != '"' && m_text[m_pos] != '\'')) {
            Fail(Position(), "field takes the data item's name in quotes");
        }
        Node node;
        node.type = Node::Type::kField;
        node.text = ParseString();
        SkipBlanks();
        if (AtEnd() || m_text[m_pos] != ')') {
            Fail(position, "unclosed 'field('");
        }
        ++m_pos;
        return Add(std::move(node));
    }

    // A text in double or single quotes; a backslash takes the next character as it is.
    std::string ParseString() {
        const int position = Position();
        const char quote = m_text[m_pos++];
        std::string text;
        while (!AtEnd() && m_text[m_pos] != quote) {
            // The escaped character is copied without being compared with the quote, so \" does
            // not end the text and \n gives a plain n. A backslash at the very end escapes
            // nothing, and the text is then reported as unclosed.
            if (m_text[m_pos] == '\\' && m_pos + 1 < m_text.size()) {
                ++m_pos;
            }
            text.push_back(m_text[m_pos++]);
        }
        if (AtEnd()) {
            Fail(position, "unclosed text");
        }
        ++m_pos;
        return text;
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_depth = 0;
    WhereExpression m_expression;
};

WhereExpression WhereExpression::Parse(std::string_view text) {
    return WhereParser(text).Parse();
}

// The expression must come from Parse: a default-built one has no nodes, and m_root 0 would index
// an empty list.
bool WhereExpression::Evaluate(const WhereValues& values) const {
    return Test(m_root, values);
}

// Scans all nodes, including branches that evaluation may skip. When this is false, Evaluate never
// asks values for that key.
bool WhereExpression::Uses(WhereKey key) const {
    return std::any_of(m_nodes.begin(), m_nodes.end(), [key](const Node& node) {
        return node.type == Node::Type::kKey && node.key == key;
    });
}

bool WhereExpression::UsesFields() const {
    return std::any_of(m_nodes.begin(), m_nodes.end(),
                       [](const Node& node) { return node.type == Node::Type::kField; });
}

// index must name a condition node, not a value node. Children are tested from left to right and
// testing stops once the result is settled, so later values may not be fetched.
bool WhereExpression::Test(int index, const WhereValues& values) const {
    const Node& node = m_nodes[static_cast<std::size_t>(index)];
    switch (node.type) {
        case Node::Type::kOr:
            return std::any_of(node.children.begin(), node.children.end(),
                               [&](int child) { return Test(child, values); });
        case Node::Type::kAnd:
            return std::all_of(node.children.begin(), node.children.end(),
                               [&](int child) { return Test(child, values); });
        case Node::Type::kNot:
            return !Test(node.children[0], values);
        case Node::Type::kCompare:
            return CompareValues(node.compare, ValueOf(node.children[0], values),
                                 ValueOf(node.children[1], values));
        default: {
            // A value alone: a non-zero number or a non-empty text is true.
            const WhereValue value = ValueOf(node.children[0], values);
            return value.kind == WhereValue::Kind::kNumber ? value.number != 0.0
                                                           : !value.text.empty();
        }
    }
}

WhereValue WhereExpression::ValueOf(int index, const WhereValues& values) const {
    const Node& node = m_nodes[static_cast<std::size_t>(index)];
    switch (node.type) {
        case Node::Type::kNumber:
            return WhereValue::Number(node.number);
        case Node::Type::kText:
            return WhereValue::Text(node.text);
        case Node::Type::kKey:
            return values.Key(node.key);
        // ParseOperand yields only four node types, so this is kField.
        default:
            return values.Field(node.text);
    }
}

}  // namespace molstruct
