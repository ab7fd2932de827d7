// The record expression language: what expressions keep, against fixed values, and how
// malformed ones are refused.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "molstruct/search/record_filter.h"
#include "molstruct/search/where_expression.h"

namespace molstruct::testing {
namespace {

// A record of 12 atoms, weight 180.16, named "Acetylsalicylic acid", with data items.
class FixedValues : public WhereValues {
  public:
    WhereValue Key(WhereKey key) const override {
        switch (key) {
            case WhereKey::kAtoms:
                return WhereValue::Number(12);
            case WhereKey::kWeight:
                return WhereValue::Number(180.16);
            case WhereKey::kName:
                return WhereValue::Text("Acetylsalicylic acid");
            case WhereKey::kFormula:
                return WhereValue::Text("C9H8O4");
            case WhereKey::kValid:
                return WhereValue::Number(1);
            case WhereKey::kRings:
                return WhereValue::Number(0);
            default:
                return {};  // missing
        }
    }
    WhereValue Field(std::string_view name) const override {
        const auto found = m_fields.find(std::string(name));
        return found == m_fields.end() ? WhereValue() : WhereValue::Text(found->second);
    }

  private:
    std::map<std::string, std::string> m_fields{
        {"ACTIVITY", " 7.5 "}, {"ID", "10"}, {"CODE", "abc"}, {"EMPTY", ""}};
};

struct EvaluationCase {
    std::string expression;
    bool kept;
};

class WhereEvaluationTest : public ::testing::TestWithParam<EvaluationCase> {};

TEST_P(WhereEvaluationTest, KeepsWhatTheExpressionSays) {
    const EvaluationCase& c = GetParam();
    EXPECT_EQ(WhereExpression::Parse(c.expression).Evaluate(FixedValues()), c.kept) << c.expression;
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, WhereEvaluationTest,
    ::testing::Values(
        // and binds tighter than or; not tighter than both; parentheses group
        EvaluationCase{"atoms > 20 and weight < 200 or valid", true},
        EvaluationCase{"atoms > 20 and (weight < 200 or valid)", false},
        EvaluationCase{"not atoms > 20 and weight < 200", true},
        EvaluationCase{"not (atoms > 5 and weight < 200)", false},
        EvaluationCase{"not not valid", true}, EvaluationCase{"rings", false},
        EvaluationCase{"weight >= 180.16 and weight <= 1.8016e2", true},
        EvaluationCase{"atoms == 12 and atoms = 12 and atoms != 13", true},
        EvaluationCase{"-1 < rings", true},
        // numbers as text compare as numbers: "10" > "9" as numbers, not as text
        EvaluationCase{"field(\"ID\") > 9", true}, EvaluationCase{"field(\"ID\") > \"9\"", true},
        EvaluationCase{"field(\"ACTIVITY\") = 7.5", true},
        EvaluationCase{"field('CODE') > 'abb'", true}, EvaluationCase{"field(\"CODE\") < 5", false},
        // a missing value makes every comparison false, != too
        EvaluationCase{"field(\"NONE\") != 1", false},
        EvaluationCase{"field(\"NONE\") = \"\"", false}, EvaluationCase{"hydrogens > -1", false},
        EvaluationCase{"not hydrogens > -1", true}, EvaluationCase{"field(\"EMPTY\")", false},
        EvaluationCase{"field(\"CODE\")", true},
        // contains: letters in either case
        EvaluationCase{"name ~ \"ACID\"", true}, EvaluationCase{"name !~ \"salicyl\"", false},
        EvaluationCase{"formula ~ \"H8\"", true},
        EvaluationCase{"name = \"acetylsalicylic acid\"", false},
        EvaluationCase{"name = 'Acetylsalicylic acid'", true},
        EvaluationCase{"name = \"say \\\"hi\\\"\"", false},
        EvaluationCase{std::string(63, '(') + "valid" + std::string(63, ')'), true}));

TEST(WhereExpressionTest, WordsRunTogetherAreNotKeywords) {
    // "1and" is no number: and must stand apart from what comes before it.
    EXPECT_THROW(WhereExpression::Parse("atoms>1and(valid)"), WhereSyntaxError);
    EXPECT_TRUE(WhereExpression::Parse("atoms>1 and(valid)").Evaluate(FixedValues()));
    EXPECT_THROW(WhereExpression::Parse("notvalid"), WhereSyntaxError);
}

struct MalformedCase {
    std::string expression;
    std::string message;
};

class MalformedWhereTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedWhereTest, NamesPositionAndReason) {
    const MalformedCase& c = GetParam();
    try {
        WhereExpression::Parse(c.expression);
        FAIL() << c.expression << " parsed";
    } catch (const WhereSyntaxError& error) {
        EXPECT_EQ(error.what(), c.message) << c.expression;
        EXPECT_EQ("position " + std::to_string(error.Position()) + ":",
                  c.message.substr(0, c.message.find(':') + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, MalformedWhereTest,
    ::testing::Values(MalformedCase{"", "position 1: empty expression"},
                      MalformedCase{"   ", "position 4: empty expression"},
                      MalformedCase{"atoms >", "position 7: '>' with nothing after it"},
                      MalformedCase{"weight and", "position 11: a value is missing at the end"},
                      MalformedCase{"(atoms > 1", "position 1: unclosed '('"},
                      MalformedCase{"atoms > 1)", "position 10: unexpected ')'"},
                      MalformedCase{"atoms > > 1", "position 9: unexpected '>'"},
                      MalformedCase{"size > 1", "position 1: unknown name 'size'"},
                      MalformedCase{"field", "position 6: field must be followed by '(\"NAME\")'"},
                      MalformedCase{"field(X)",
                                    "position 7: field takes the data item's name in quotes"},
                      MalformedCase{"field(\"X\"", "position 1: unclosed 'field('"},
                      MalformedCase{"name = 'x", "position 8: unclosed text"},
                      MalformedCase{"atoms > 1.2.3", "position 9: bad number '1.2.3'"},
                      MalformedCase{"atoms > 1e999", "position 9: bad number '1e999'"},
                      MalformedCase{"__import__('os')", "position 1: unknown name '__import__'"},
                      MalformedCase{std::string(64, '(') + "valid" + std::string(64, ')'),
                                    "position 65: nested deeper than 64"},
                      MalformedCase{std::string(5000, ' '),
                                    "position 4097: expression longer than 4096 "
                                    "characters"}));

TEST(WhereExpressionTest, SaysWhichValuesItNeeds) {
    const WhereExpression expression = WhereExpression::Parse("rings > 1 or field(\"A\") = 1");
    EXPECT_TRUE(expression.Uses(WhereKey::kRings));
    EXPECT_FALSE(expression.Uses(WhereKey::kWeight));
    EXPECT_TRUE(expression.UsesFields());
    EXPECT_FALSE(WhereExpression::Parse("weight < 1").UsesFields());
}

TEST(RecordNumbersTest, RangesAndSingleNumbers) {
    const RecordNumbers numbers = RecordNumbers::Parse("1-3,7,10-10");
    for (const int n : {1, 2, 3, 7, 10}) {
        EXPECT_TRUE(numbers.Contains(n)) << n;
    }
    for (const int n : {0, 4, 6, 8, 9, 11}) {
        EXPECT_FALSE(numbers.Contains(n)) << n;
    }
    for (const char* bad : {"", "0", "3-1", "1,", ",1", "1-", "a", "1-2-3", "99999999999"}) {
        EXPECT_THROW(RecordNumbers::Parse(bad), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace molstruct::testing
