// Text encoding and JSON spelling.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "molstruct/io/json_writer.h"
#include "molstruct/io/message_lines.h"
#include "molstruct/io/text_encoding.h"
#include "terminal.h"

namespace molstruct::cli {
namespace {

TEST(DecodeInputText, ReadsUtf8AndFallsBackToWindows1252) {
    struct Case {
        const char* bytes;
        std::wstring text;
    };
    const Case cases[] = {
        {"plain", L"plain"},
        {"caf\xC3\xA9", L"caf\u00E9"},            // UTF-8
        {"\xE2\x82\xAC 5", L"\u20AC 5"},          // three-byte UTF-8
        {"\xF0\x9F\x98\x80", L"\U0001F600"},      // four-byte UTF-8
        {"caf\xE9", L"caf\u00E9"},                // Windows-1252
        {"\x80 5", L"\u20AC 5"},                  // Windows-1252 euro sign
        {"\xC0\xAF", L"\u00C0\u00AF"},            // overlong: not UTF-8
        {"\xED\xA0\x80", L"\u00ED\u00A0\u20AC"},  // encoded surrogate: not UTF-8
        {"\xE2\x82", L"\u00E2\u201A"},            // truncated sequence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(io::DecodeInputText(c.bytes).Std(), c.text);
    }
}

TEST(ToUtf8, EncodesScalarsAndReplacesTheRest) {
    EXPECT_EQ(io::ToUtf8(L"a\u00E9\u20AC\U0001F600"), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    const std::wstring bad = {wchar_t(0xD800), wchar_t(0x110000), wchar_t(-1)};
    EXPECT_EQ(io::ToUtf8(bad), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

// Text output shows every character but the controls, which act on a terminal.
TEST(AppendVisibleUtf8, ReplacesControlCharacters) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    struct Case {
        std::wstring text;
        std::string shown;
    };
    const Case cases[] = {
        {L"plain", "plain"},
        {L"a\tb\nc\rd", "a b c d"},
        {L"\x1b]0;title\x07", r + "]0;title" + r},
        {std::wstring(L"n\0l", 3), "n" + r + "l"},
        {L"\x1f\x7f\x80\x9b\x9f.", r + r + r + r + r + "."},    // C0, DEL, C1
        {L"\xA0\xE9\u20AC ", "\xC2\xA0\xC3\xA9\xE2\x82\xAC "},  // printable
        {std::wstring(1, wchar_t(0xD800)), r},                  // no scalar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        std::string out = "x";
        io::AppendVisibleUtf8(out, c.text);
        EXPECT_EQ(out, "x" + c.shown);
    }
}

// Messages name files and option values as they were given; they are shown by the rule of the
// tables, held or not, so that no byte of them acts on the terminal or breaks the line.
TEST(TerminalMessage, ShowsNamesAsTheTablesDo) {
    const std::string r = "\xEF\xBF\xBD";  // U+FFFD
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"evil\x1b]0;PWNED\x07\x1b[2J.mol: No such file",
         "evil" + r + "]0;PWNED" + r + r + "[2J.mol: No such file"},
        {"two\nlines\tand\rback", "two lines and back"},
        {"caf\xC3\xA9 \xC2\x9B"
         "2J\x7f",
         "caf\xC3\xA9 " + r + "2J" + r},                                     // C1 in UTF-8, DEL
        {std::string("n\0l \x81\xE9", 6), "n" + r + "l " + r + "\xC3\xA9"},  // not UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        std::string written;
        Terminal terminal([&written](std::string_view lines) { written.append(lines); });
        terminal.Message(c.text);
        EXPECT_EQ(written, "molstruct: " + c.shown + "\n");
        std::string held;
        {
            const io::HeldMessages holding(held, 1 << 20, [](std::string&) {});
            terminal.Message(c.text);
        }
        EXPECT_EQ(held, written);
    }
}

std::string JsonString(const std::wstring& text) {
    std::string out;
    io::JsonWriter(out).String(text);
    return out;
}

TEST(JsonWriter, EscapesWhatJsonRequires) {
    EXPECT_EQ(JsonString(L"plain"), "\"plain\"");
    EXPECT_EQ(JsonString(L"a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(JsonString(L"l1\r\nl2\tx"), "\"l1\\r\\nl2\\tx\"");
    EXPECT_EQ(JsonString(std::wstring(L"\x01\x1f\x7f", 3)), "\"\\u0001\\u001f\\u007f\"");
    EXPECT_EQ(JsonString(std::wstring(1, L'\0')), "\"\\u0000\"");
    EXPECT_EQ(JsonString(L"\u00E9"), "\"\xC3\xA9\"");
}

TEST(JsonWriter, NumbersReadBackAsTheSameDouble) {
    const double values[] = {0.0,   1.0,    0.1 + 0.2, 351.828,           12.011 * 6 + 1.008 * 6,
                             1e300, 5e-324, -2.5,      180.15899999999999};
    for (const double value : values) {
        std::string out;
        io::JsonWriter(out).Number(value);
        SCOPED_TRACE(out);
        EXPECT_EQ(std::strtod(out.c_str(), nullptr), value);
        EXPECT_EQ(out.find_first_of(" \n"), std::string::npos);
    }
    EXPECT_EQ(io::ShortestDouble(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(io::ShortestDouble(46.069), "46.069");
}

TEST(JsonWriter, IntegersAreWrittenInFull) {
    const long long values[] = {0,
                                1,
                                9,
                                10,
                                -1,
                                -9,
                                -10,
                                99,
                                123,
                                -456,
                                std::numeric_limits<long long>::max(),
                                std::numeric_limits<long long>::min()};
    std::string out;
    std::string expected;
    {
        io::JsonWriter json(out);
        json.BeginArray();
        for (const long long value : values) {
            json.Integer(value);
            expected.append(expected.empty() ? "[" : ",").append(std::to_string(value));
        }
        json.EndArray();
    }
    EXPECT_EQ(out, expected + "]");
}

// The writer appends to what the string held, and long texts grow its room as often as needed.
TEST(JsonWriter, AppendsLongTextsToWhatIsThere) {
    std::wstring name(5000, L'a');
    name[4000] = L'"';
    name[4500] = L'\u00E9';
    std::string out = "{";
    {
        io::JsonWriter json(out);
        json.Key("name").String(name).EndObject();
    }
    std::string expected = "{\"name\":\"" + std::string(4000, 'a') + "\\\"" +
                           std::string(499, 'a') + "\xC3\xA9" + std::string(499, 'a') + "\"}";
    EXPECT_EQ(out, expected);
}

TEST(JsonWriter, NonFiniteNumbersBecomeNull) {
    std::string out;
    {
        io::JsonWriter json(out);
        json.BeginArray()
            .Number(std::numeric_limits<double>::quiet_NaN())
            .Number(std::numeric_limits<double>::infinity())
            .EndArray();
    }
    EXPECT_EQ(out, "[null,null]");
}

// Commas go between the members of an object or array and nowhere else, however they nest; a
// key from the input is escaped, and a new line starts a new document.
TEST(JsonWriter, PutsCommasBetweenMembersOnly) {
    std::string out;
    {
        io::JsonWriter json(out);
        json.BeginObject().Key("empty").BeginArray().EndArray();
        json.Key("nested").BeginArray().BeginArray().Integer(1).Integer(2).EndArray();
        json.BeginArray().EndArray().BeginObject().EndObject().Bool(false).EndArray();
        json.Key("data").BeginObject().Key(std::wstring_view(L"a\"b")).String(L"x");
        json.Key(std::wstring_view(L"c")).Number(0.5).EndObject();
        json.Key("last").Bool(true).EndObject().EndLine();
        json.BeginObject().Key("next").Integer(7).EndObject().EndLine();
    }
    EXPECT_EQ(out,
              "{\"empty\":[],\"nested\":[[1,2],[],{},false],\"data\":{\"a\\\"b\":\"x\","
              "\"c\":0.5},\"last\":true}\n{\"next\":7}\n");
}

}  // namespace
}  // namespace molstruct::cli
