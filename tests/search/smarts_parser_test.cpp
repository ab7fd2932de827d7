// Malformed patterns and the messages that name where and why; the limits that keep any input
// quick to read.
#include <gtest/gtest.h>

#include <string>

#include "molstruct/search/smarts_parser.h"

namespace molstruct::testing {
namespace {

struct MalformedCase {
    std::string pattern;
    std::string message;
};

class MalformedSmartsTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedSmartsTest, NamesPositionAndReason) {
    const MalformedCase& c = GetParam();
    try {
        ParseSmarts(c.pattern);
        FAIL() << c.pattern << " parsed";
    } catch (const SmartsSyntaxError& error) {
        EXPECT_EQ(error.what(), c.message) << c.pattern;
        EXPECT_EQ("position " + std::to_string(error.Position()) + ":",
                  c.message.substr(0, c.message.find(':') + 1));
    }
}

std::string Repeat(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) {
        result += text;
    }
    return result;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, MalformedSmartsTest,
    ::testing::Values(MalformedCase{"", "position 1: empty pattern"},
                      MalformedCase{"[C", "position 1: unclosed '['"},
                      MalformedCase{"CC[N&", "position 3: unclosed '['"},
                      MalformedCase{"[]", "position 1: empty atom '[]'"},
                      MalformedCase{"[Xz]", "position 2: unknown element 'Xz'"},
                      MalformedCase{"Zz", "position 1: unknown element 'Zz'"},
                      MalformedCase{"K", "position 1: element 'K' must be written in brackets"},
                      MalformedCase{"C1CC", "position 2: ring bond 1 is never closed"},
                      MalformedCase{"C11", "position 3: ring bond 1 joins an atom to itself"},
                      MalformedCase{"C12CC12", "position 7: ring bond 2 repeats a bond"},
                      MalformedCase{"C%1C", "position 2: '%' needs two digits"},
                      MalformedCase{"CC(C", "position 3: unclosed '('"},
                      MalformedCase{"CC)C", "position 3: unmatched ')'"},
                      MalformedCase{"C()", "position 2: empty branch"},
                      MalformedCase{"(C)", "position 1: branch before any atom"},
                      MalformedCase{"C=(C)", "position 2: bond before '('"},
                      MalformedCase{"=C", "position 1: bond before any atom"},
                      MalformedCase{"C.=C", "position 3: bond before any atom"},
                      MalformedCase{"CC=", "position 3: bond with no atom after it"},
                      MalformedCase{"C(C=)C", "position 4: bond with no atom after it"},
                      MalformedCase{"C=,C", "position 4: unexpected 'C'"},
                      MalformedCase{"[#]", "position 2: '#' needs an atomic number"},
                      MalformedCase{"[#99999]", "position 3: number larger than 9999"},
                      MalformedCase{"[C:]", "position 3: ':' needs an atom map number"},
                      MalformedCase{"[C&]", "position 4: unexpected ']'"},
                      MalformedCase{"[!]", "position 3: unexpected ']'"},
                      MalformedCase{"[C;;N]", "position 4: unexpected ';'"},
                      MalformedCase{"[C$C]", "position 3: '$' needs '('"},
                      MalformedCase{"[$(CC]", "position 6: unexpected ']'"},
                      MalformedCase{"[$(CC", "position 2: unclosed '$('"},
                      MalformedCase{"[$()]", "position 4: empty pattern"},
                      MalformedCase{"C?", "position 2: unexpected '?'"},
                      MalformedCase{"C" + Repeat("(C", 33) + Repeat(")", 33),
                                    "position 66: nesting deeper than 32 levels"},
                      MalformedCase{Repeat("[$(", 33) + "C" + Repeat(")]", 33),
                                    "position 98: nesting deeper than 32 levels"},
                      MalformedCase{std::string(kMaxSmartsLength + 1, 'C'),
                                    "position 4097: pattern longer than 4096 characters"}));

TEST(SmartsParserTest, OperatorsBindByPrecedence) {
    // [C,N;!H0&X3]: the low-precedence ';' joins an Or and an And of a Not.
    const SmartsPattern pattern = ParseSmarts("[C,N;!H0&X3]");
    const AtomExpression& e = pattern.atoms.at(0).expression;
    const auto& root = e.nodes.back();
    ASSERT_EQ(root.op, ExpressionOp::kAnd);
    ASSERT_EQ(root.children.size(), 2u);
    EXPECT_EQ(e.nodes[static_cast<std::size_t>(root.children[0])].op, ExpressionOp::kOr);
    const auto& high = e.nodes[static_cast<std::size_t>(root.children[1])];
    ASSERT_EQ(high.op, ExpressionOp::kAnd);
    EXPECT_EQ(e.nodes[static_cast<std::size_t>(high.children[0])].op, ExpressionOp::kNot);
}

TEST(SmartsParserTest, ReadsStructureMapsAndRecursion) {
    const SmartsPattern pattern = ParseSmarts("[CH3:1]C(=O)O.[$([OH]c)]C1CC1");
    EXPECT_EQ(pattern.atoms.size(), 8u);
    EXPECT_EQ(pattern.bonds.size(), 7u);  // the dot joins nothing
    EXPECT_EQ(pattern.atoms[0].map, 1);
    ASSERT_EQ(pattern.recursive.size(), 1u);
    EXPECT_EQ(pattern.recursive[0].atoms.size(), 2u);
    // The ring bond closes between the last atom and the one that opened it.
    EXPECT_EQ(pattern.bonds.back().atom1, 5);
    EXPECT_EQ(pattern.bonds.back().atom2, 7);
}

TEST(SmartsParserTest, AcceptsStereoMarksAndLongNegationChains) {
    EXPECT_NO_THROW(ParseSmarts("F/C=C\\[C@@H](O)[C@H]1CC1"));
    EXPECT_NO_THROW(ParseSmarts("[" + std::string(3000, '!') + "C]"));
}

}  // namespace
}  // namespace molstruct::testing
