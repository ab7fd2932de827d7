#include "molstruct/platform/field_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "molstruct/platform/numeric.h"

namespace molstruct {
namespace {

struct IntCase {
    const wchar_t* text;
    int expected;
};

TEST(ReadInt, FollowsTheCLibraryConversion) {
    const IntCase cases[] = {
        {L"  -12x", -12},
        {L"+", 0},
        {L"", 0},
        {L"  7", 7},
        {L"\t\n+42", 42},
        {L"- 5", 0},
        {L"x12", 0},
        {L"0012", 12},
        {L"2147483647", INT_MAX},
        {L"2147483648", INT_MAX},
        {L"99999999999999999999", INT_MAX},
        {L"-2147483648", INT_MIN},
        {L"-99999999999999999999", INT_MIN},
        {L"  3  4", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadInt(c.text), c.expected) << "text: \"" << c.text << "\"";
    }
}

TEST(ReadDouble, ReadsNumbersLikeWcstod) {
    EXPECT_DOUBLE_EQ(ReadDouble(L"    1.2500"), 1.25);
    EXPECT_DOUBLE_EQ(ReadDouble(L"   -0.7500"), -0.75);
    EXPECT_DOUBLE_EQ(ReadDouble(L"1e3xyz"), 1000.0);
    EXPECT_DOUBLE_EQ(ReadDouble(L"0x10"), 16.0);
    EXPECT_DOUBLE_EQ(ReadDouble(L"1e308"), 1e308);
    EXPECT_TRUE(std::isinf(ReadDouble(L"1e999")));
    EXPECT_TRUE(std::isinf(ReadDouble(L"-inf")));
    EXPECT_TRUE(std::isnan(ReadDouble(L" nan")));
    EXPECT_EQ(ReadDouble(L"abc"), 0.0);
    EXPECT_EQ(ReadDouble(L""), 0.0);
    EXPECT_EQ(ReadDouble(L"-"), 0.0);
}

TEST(ReadDouble, ReportsHowMuchItRead) {
    int consumed = -1;
    ReadDouble(L"  12.5kg", L".", &consumed);
    EXPECT_EQ(consumed, 6);
    ReadDouble(L"kg", L".", &consumed);
    EXPECT_EQ(consumed, 0);
    ReadDouble(L"1,,5", L",,", &consumed);
    EXPECT_EQ(consumed, 4);
}

TEST(ReadDouble, UsesTheGivenDecimalPointWhateverTheLocale) {
    EXPECT_DOUBLE_EQ(ReadDouble(L"1,5", L","), 1.5);
    EXPECT_DOUBLE_EQ(ReadDouble(L"1.5", L","), 1.0);  // "." is no decimal point there
    EXPECT_DOUBLE_EQ(ReadDouble(L"-2"
                                L"\u066B"
                                L"25",
                                L"\u066B"),
                     -2.25);
}

TEST(TruncToInt, TruncatesTowardsZeroAndSaturates) {
    EXPECT_EQ(TruncToInt(2.9), 2);
    EXPECT_EQ(TruncToInt(-2.9), -2);
    EXPECT_EQ(TruncToInt(std::nan("")), 0);
    EXPECT_EQ(TruncToInt(1e300), INT_MAX);
    EXPECT_EQ(TruncToInt(-1e300), INT_MIN);
    EXPECT_EQ(TruncToInt(INFINITY), INT_MAX);
    EXPECT_EQ(TruncToInt(-INFINITY), INT_MIN);
    EXPECT_EQ(TruncToInt(2147483646.9), 2147483646);
    EXPECT_EQ(TruncToInt(-2147483648.5), INT_MIN);
}

TEST(CurrentLocaleDecimalPoint, IsAtMostSevenCharactersAndTerminated) {
    wchar_t point[8];
    CurrentLocaleDecimalPoint(point);
    EXPECT_EQ(point[0], L'.');  // the tests run in the C locale
    EXPECT_EQ(point[1], 0);
    EXPECT_EQ(point[7], 0);
}

}  // namespace
}  // namespace molstruct
