// Command-line parsing: option values, draw options, colours and picture formats.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "arguments.h"
#include "draw_options.h"

namespace molstruct::cli {
namespace {

TEST(ArgumentReader, SeparatesOptionsFromOperands) {
    ArgumentReader reader({"a", "--jobs", "3", "-", "--jobs=4", "--", "--json", "-x"});
    std::vector<std::string> operands;
    std::vector<std::string> jobs;
    std::string value;
    while (reader.Next()) {
        if (reader.TakeValue("--jobs", value)) {
            jobs.push_back(value);
        } else if (reader.IsOption()) {
            reader.RejectOption();
        } else {
            operands.push_back(reader.Current());
        }
    }
    EXPECT_EQ(operands, (std::vector<std::string>{"a", "-", "--json", "-x"}));
    EXPECT_EQ(jobs, (std::vector<std::string>{"3", "4"}));
}

TEST(ArgumentReader, MissingValueAndUnknownOptionAreUsageErrors) {
    ArgumentReader missing({"--jobs"});
    ASSERT_TRUE(missing.Next());
    std::string value;
    EXPECT_THROW(missing.TakeValue("--jobs", value), UsageError);
    ArgumentReader unknown({"--bogus"});
    ASSERT_TRUE(unknown.Next());
    EXPECT_THROW(unknown.RejectOption(), UsageError);
}

TEST(ParsePositiveInt, AcceptsOnlyWholeNumbersInRange) {
    EXPECT_EQ(ParsePositiveInt("--jobs", "1", 8), 1);
    EXPECT_EQ(ParsePositiveInt("--jobs", "8", 8), 8);
    for (const char* bad : {"", "0", "9", "-1", "2x", " 2", "1.5", "99999999999999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParsePositiveInt("--jobs", bad, 8), UsageError);
    }
}

TEST(ParseNonNegativeInt64, AcceptsZeroToTheLargest64BitInteger) {
    EXPECT_EQ(ParseNonNegativeInt64("--ring-budget", "0"), 0);
    EXPECT_EQ(ParseNonNegativeInt64("--ring-budget", "40000000"), 40000000);
    EXPECT_EQ(ParseNonNegativeInt64("--ring-budget", "9223372036854775807"),
              std::numeric_limits<std::int64_t>::max());
    for (const char* bad : {"", "-1", "+1", " 1", "1 ", "1e6", "0x10", "9223372036854775808"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParseNonNegativeInt64("--ring-budget", bad), UsageError);
    }
}

TEST(DrawOptions, DefaultsAndEveryOption) {
    const DrawOptions defaults = ParseDrawOptions({"in.mol", "-o", "out.svg"});
    EXPECT_EQ(defaults.file, "in.mol");
    EXPECT_EQ(defaults.output, "out.svg");
    EXPECT_EQ(defaults.format, PictureFormat::kSvg);
    EXPECT_EQ(defaults.width, 400);
    EXPECT_EQ(defaults.height, 300);
    EXPECT_EQ(defaults.margin, 12);
    EXPECT_EQ(defaults.record, 1);
    EXPECT_FALSE(defaults.numbers);
    EXPECT_EQ(defaults.background, RGB(255, 255, 255));

    const DrawOptions all =
        ParseDrawOptions({"--size", "640x480", "-", "--numbers", "--record=3", "--margin", "0",
                          "--background", "#102030", "--output", "Pic.PNG"});
    EXPECT_EQ(all.file, "-");
    EXPECT_EQ(all.format, PictureFormat::kPng);
    EXPECT_EQ(all.width, 640);
    EXPECT_EQ(all.height, 480);
    EXPECT_EQ(all.margin, 0);
    EXPECT_EQ(all.record, 3);
    EXPECT_TRUE(all.numbers);
    EXPECT_EQ(all.background, RGB(0x10, 0x20, 0x30));
}

TEST(DrawOptions, RejectsBadCommandLines) {
    const std::vector<std::vector<std::string>> bad = {
        {"in.mol"},                                      // no output
        {"-o", "out.svg"},                               // no input
        {"in.mol", "-o", "out.gif"},                     // unknown format
        {"in.mol", "-o", "out"},                         // no extension
        {"in.mol", "-o", "out.svg", "--size", "400"},    // no height
        {"in.mol", "-o", "out.svg", "--size", "0x10"},   // empty picture
        {"in.mol", "-o", "out.svg", "--size", "10x10"},  // margin leaves no room
        {"in.mol", "-o", "out.svg", "--margin", "-1"},
        {"in.mol", "-o", "out.svg", "--record", "0"},
        {"in.mol", "-o", "out.svg", "--background", "nocolour"},
        {"in.mol", "other.mol", "-o", "out.svg"},
        {"in.mol", "-o", "out.svg", "--frobnicate"},
    };
    for (const std::vector<std::string>& arguments : bad) {
        std::string line;
        for (const std::string& a : arguments) {
            line += a + " ";
        }
        SCOPED_TRACE(line);
        EXPECT_THROW(ParseDrawOptions(arguments), UsageError);
    }
}

TEST(ParseColor, HexAndNames) {
    struct Case {
        const char* text;
        COLORREF color;
    };
    const Case good[] = {{"#ff0000", RGB(255, 0, 0)},   {"00FF00", RGB(0, 255, 0)},
                         {"#00f", RGB(0, 0, 255)},      {"#abc", RGB(0xAA, 0xBB, 0xCC)},
                         {"White", RGB(255, 255, 255)}, {"black", RGB(0, 0, 0)}};
    for (const Case& c : good) {
        SCOPED_TRACE(c.text);
        COLORREF color = 1;
        EXPECT_TRUE(ParseColor(c.text, color));
        EXPECT_EQ(color, c.color);
    }
    for (const char* text : {"", "#", "#12345", "#1234567", "#ggg", "+12345", "#-12345"}) {
        SCOPED_TRACE(text);
        COLORREF color = 7;
        EXPECT_FALSE(ParseColor(text, color));
        EXPECT_EQ(color, 7u);
    }
}

TEST(FormatFromExtension, NamesTheFormatByTheLastExtension) {
    PictureFormat format = PictureFormat::kSvg;
    EXPECT_TRUE(FormatFromExtension("a/b.c/pic.pdf", format));
    EXPECT_EQ(format, PictureFormat::kPdf);
    EXPECT_TRUE(FormatFromExtension("x.tar.Svg", format));
    EXPECT_EQ(format, PictureFormat::kSvg);
    EXPECT_FALSE(FormatFromExtension("dir.png/picture", format));
    EXPECT_FALSE(FormatFromExtension("picture.jpeg", format));
}

}  // namespace
}  // namespace molstruct::cli
