// The SVG context's number text must be what std::to_chars gives (fixed, two decimals, trimmed):
// drawings of the classic style are compared byte for byte.
#include "molstruct/platform/svg/svg_number.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace molstruct {
namespace {

std::string Reference(double value) {
    char buffer[32];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    EXPECT_EQ(error, std::errc());
    while (end > buffer && end[-1] == '0') {
        --end;
    }
    if (end > buffer && end[-1] == '.') {
        --end;
    }
    std::string text(buffer, end);
    return text == "-0" || text.empty() ? "0" : text;
}

std::string Formatted(double value) {
    std::string out;
    AppendTwoDecimals(out, value);
    return out;
}

TEST(SvgNumberTest, MatchesFixedToCharsOnTiesAndBoundaries) {
    const double cases[] = {0,
                            -0.0,
                            0.004,
                            -0.004,
                            0.005,
                            -0.005,
                            0.125,
                            0.375,
                            -0.625,
                            2.675,
                            1.005,
                            0.995,
                            9.995,
                            99.995,
                            0.01,
                            0.1,
                            0.5,
                            1,
                            10,
                            100.5,
                            -2.5,
                            1e9,
                            -1e9,
                            999999999.995,
                            123456.785,
                            0.045,
                            1.0 / 3,
                            std::nextafter(0.125, 0.0),
                            std::nextafter(0.125, 1.0),
                            std::nextafter(2.675, 3.0),
                            4.35,
                            -4.35,
                            400,
                            300};
    for (const double value : cases) {
        EXPECT_EQ(Formatted(value), Reference(value)) << "value " << value;
    }
}

TEST(SvgNumberTest, MatchesFixedToCharsOnRandomValues) {
    std::mt19937_64 random(20270101);
    std::uniform_real_distribution<double> pixels(-2000.0, 2000.0);
    std::uniform_int_distribution<std::int64_t> thousandths(-2000000, 2000000);
    std::uniform_real_distribution<double> exponent(-4.0, 9.0);
    int mismatches = 0;
    for (int i = 0; i < 300000 && mismatches < 5; ++i) {
        // Plain pixel values, values near a half hundredth, and magnitudes from 1e-4 to 1e9.
        const double values[] = {pixels(random), static_cast<double>(thousandths(random)) / 1000.0,
                                 std::pow(10.0, exponent(random)) * (i % 2 == 0 ? 1 : -1)};
        for (const double value : values) {
            if (Formatted(value) != Reference(value)) {
                ++mismatches;
                ADD_FAILURE() << "value " << value << ": " << Formatted(value) << " instead of "
                              << Reference(value);
            }
        }
    }
}

TEST(SvgNumberTest, HexColours) {
    std::string out;
    AppendHexColor(out, RGB(0, 10, 255));
    AppendHexColor(out, RGB(171, 205, 239));
    EXPECT_EQ(out, "#000aff#abcdef");
}

}  // namespace
}  // namespace molstruct
