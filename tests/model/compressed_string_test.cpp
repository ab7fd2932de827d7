#include "molstruct/model/compressed_string.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "molstruct/platform/exceptions.h"
#include "support/recording_sink.h"
#include "support/test_data.h"

namespace molstruct {
namespace {

using testing::ReadDataFile;
using testing::ReadDataText;
using testing::RecordingSink;

constexpr const wchar_t* kMarker = L"@UYX<C51FBICF";

std::wstring TextOf(CompressedString& s) {
    CString out;
    if (!s.CopyFragment(out, 0, 0x7FFFFFFF)) {
        return L"";
    }
    return std::wstring(out.View());
}

struct Vector {
    std::wstring plain;          // widened byte by byte, as decompression gives it
    std::wstring plainCodePage;  // widened from Windows-1252, as a host writes it
    std::wstring armoured;
};

std::vector<Vector> LoadVectors() {
    std::vector<Vector> vectors;
    std::istringstream lines(ReadDataFile("bz2_vectors.txt"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::size_t tab = line.find('\t');
        Vector v;
        std::string bytes;
        for (std::size_t i = 0; i + 1 < tab; i += 2) {
            bytes.push_back(static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16)));
        }
        for (const char b : bytes) {
            v.plain.push_back(static_cast<wchar_t>(static_cast<unsigned char>(b)));
        }
        v.plainCodePage = WidenFromCodePage(bytes);
        for (const char c : line.substr(tab + 1)) {
            v.armoured.push_back(static_cast<wchar_t>(c));
        }
        vectors.push_back(v);
    }
    return vectors;
}

std::wstring FirstLine(const std::wstring& text) {
    return text.substr(0, text.find(L'\n'));
}

TEST(CompressedStringTest, MarkerDecidesWhetherATextIsCompressed) {
    EXPECT_FALSE(CompressedString(CString(L"")).IsCompressed());
    EXPECT_FALSE(CompressedString(CString(L"@UYX<C51FBIC")).IsCompressed());
    EXPECT_TRUE(CompressedString(CString(kMarker)).IsCompressed());
    EXPECT_FALSE(CompressedString(CString(L"x@UYX<C51FBICF")).IsCompressed());
    EXPECT_FALSE(CompressedString(CString(ReadDataText("pubchem_1352598.mol"))).IsCompressed());
    // The flag of the constructor and SetCompressed change nothing.
    CompressedString flagged(CString(L"plain text here"), true);
    EXPECT_FALSE(flagged.IsCompressed());
    flagged.SetCompressed(true);
    EXPECT_FALSE(flagged.IsCompressed());
    EXPECT_EQ(TextOf(flagged), L"plain text here");
}

TEST(CompressedStringTest, CompressMatchesTheBzip2Tool) {
    RecordingSink sink;
    const std::vector<Vector> vectors = LoadVectors();
    ASSERT_EQ(vectors.size(), 6u);
    for (const Vector& v : vectors) {
        CompressedString s{CString(v.plainCodePage)};
        EXPECT_TRUE(s.Compress());
        EXPECT_EQ(TextOf(s), v.armoured) << FirstLine(v.plainCodePage);
    }
    EXPECT_TRUE(sink.Texts().empty());
}

TEST(CompressedStringTest, DecompressRestoresTheBytesOfTheTool) {
    RecordingSink sink;
    for (const Vector& v : LoadVectors()) {
        CompressedString s{CString(v.armoured)};
        EXPECT_TRUE(s.Decompress());
        EXPECT_FALSE(s.IsCompressed());
        EXPECT_EQ(TextOf(s), v.plain) << FirstLine(v.plain);
    }
    EXPECT_TRUE(sink.Texts().empty());
}

TEST(CompressedStringTest, ArmourPadsToWholeGroups) {
    // Streams of 37, 38 and 39 bytes get 2, 1 and 3 zero bytes: 52, 52 and 56 characters.
    const std::vector<Vector> vectors = LoadVectors();
    const std::size_t lengths[] = {52, 52, 56};
    for (int i = 0; i < 3; ++i) {
        const std::wstring& armoured = vectors[static_cast<std::size_t>(i)].armoured;
        EXPECT_EQ(armoured.size(), lengths[i]);
        for (const wchar_t c : armoured) {
            EXPECT_TRUE(c >= L'0' && c <= L'o');
        }
    }
    // The last group of the 39-byte stream is all padding.
    EXPECT_EQ(vectors[2].armoured.substr(52), L"0000");
}

TEST(CompressedStringTest, SixBitArmourRoundTrip) {
    unsigned char bytes[6] = {0x00, 0xFF, 0x42, 0x5A, 0x68, 0x31};
    wchar_t characters[8] = {};
    CompressedString::EncodeSixBit(bytes, 6, characters);
    EXPECT_EQ(std::wstring(characters, 8), L"0?m2FVPa");
    unsigned char decoded[6] = {};
    CompressedString::DecodeSixBit(characters, 8, decoded);
    EXPECT_EQ(std::vector<unsigned char>(decoded, decoded + 6),
              std::vector<unsigned char>(bytes, bytes + 6));
    // Only complete groups are decoded; characters are cut to 8 bits first.
    unsigned char partial[3] = {7, 7, 7};
    const wchar_t wide[] = {0x100 + L'@', L'U', L'Y', L'X', L'1'};
    CompressedString::DecodeSixBit(wide, 5, partial);
    EXPECT_EQ(partial[0], 0x42);
    EXPECT_EQ(partial[2], 0x68);
}

TEST(CompressedStringTest, RoundTripKeepsLineBreaksAndTrailingBlanks) {
    const std::wstring text = ReadDataText("pubchem_1352598.mol") + L"  \r\n\r\n   ";
    CompressedString s{CString(text)};
    ASSERT_TRUE(s.Compress());
    const std::wstring armoured = TextOf(s);
    EXPECT_EQ(armoured.size() % 4, 0u);
    // Compressing again leaves it alone.
    EXPECT_TRUE(s.Compress());
    EXPECT_EQ(TextOf(s), armoured);
    ASSERT_TRUE(s.Decompress());
    EXPECT_EQ(TextOf(s), text);
    EXPECT_TRUE(s.Decompress());
    EXPECT_EQ(TextOf(s), text);

    // Zero characters are bytes like any other.
    const std::wstring withZeros(L"a\0b\0\0", 5);
    CompressedString zeros{CString(withZeros)};
    ASSERT_TRUE(zeros.Compress());
    ASSERT_TRUE(zeros.Decompress());
    EXPECT_EQ(TextOf(zeros), withZeros);
}

TEST(CompressedStringTest, CorruptDataFailsAndKeepsTheText) {
    const std::wstring corrupt[] = {
        std::wstring(kMarker) + L"not bzip2 data at all",
        std::wstring(kMarker),
        // A real stream cut short.
        LoadVectors()[5].armoured.substr(0, 400),
    };
    for (const std::wstring& text : corrupt) {
        RecordingSink sink;
        CompressedString s{CString(text)};
        EXPECT_FALSE(s.Decompress());
        EXPECT_EQ(TextOf(s), text);
        ASSERT_EQ(sink.Texts().size(), 1u);
        const std::wstring& message = sink.Texts()[0];
        EXPECT_EQ(message.rfind(L"Error decompressing:  -", 0), 0u) << message;
        EXPECT_EQ(message.back(), L'\n');
        EXPECT_NE(message, L"Error decompressing:  -8\n");
    }
}

TEST(CompressedStringTest, GrowsTheOutputForHighlyCompressedText) {
    RecordingSink sink;
    CompressedString s{CString(FirstLine(ReadDataText("bz2_blanks_1mib.txt")))};
    ASSERT_TRUE(s.Decompress());
    const std::wstring text = TextOf(s);
    EXPECT_EQ(text.size(), std::size_t{1} << 20);
    EXPECT_EQ(text.find_first_not_of(L' '), std::wstring::npos);
    EXPECT_TRUE(sink.Texts().empty());
}

// Decompressed text may fill 16 MiB; one byte more fails as an output buffer too small.
TEST(CompressedStringTest, DecompressionStopsAtItsOutputLimit) {
    const struct {
        const char* fixture;
        bool fits;
    } cases[] = {
        {"bz2_lines_16mib.txt", true},
        {"bz2_lines_16mib_and_1.txt", false},
        {"bz2_bomb.txt", false},  // 256 MiB of blanks
    };
    for (const auto& c : cases) {
        RecordingSink sink;
        const std::wstring compressed = FirstLine(ReadDataText(c.fixture));
        ASSERT_LT(compressed.size(), 3000u) << c.fixture;
        CompressedString s{CString(compressed)};
        EXPECT_EQ(s.Decompress(), c.fits) << c.fixture;
        if (c.fits) {
            const std::wstring text = TextOf(s);
            EXPECT_EQ(text.size(), std::size_t{16} << 20) << c.fixture;
            EXPECT_EQ(text.find_first_not_of(L'\n'), std::wstring::npos) << c.fixture;
            EXPECT_TRUE(sink.Texts().empty()) << c.fixture;
        } else {
            EXPECT_EQ(TextOf(s), compressed) << c.fixture;
            EXPECT_EQ(sink.Texts(), std::vector<std::wstring>{L"Error decompressing:  -8\n"})
                << c.fixture;
        }
    }
}

TEST(CompressedStringTest, IncompressibleTextThatOutgrowsTheBufferStaysPlain) {
    // 1 MiB of random bytes grows by more than the 1024 bytes of room bzip2 gets.
    std::wstring noise(std::size_t{1} << 20, L'\0');
    std::uint64_t state = 7;
    for (wchar_t& ch : noise) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        ch = WidenCharFromCodePage(static_cast<unsigned char>(state >> 56));
    }
    RecordingSink sink;
    CompressedString s{CString(noise)};
    EXPECT_FALSE(s.Compress());
    EXPECT_TRUE(TextOf(s) == noise);
    EXPECT_EQ(sink.Texts(), std::vector<std::wstring>{L"Error compressing:  -8\n"});
}

TEST(CompressedStringTest, CopyFragment) {
    CompressedString s{CString(L"abc")};
    CString out(L"keep");
    EXPECT_TRUE(s.CopyFragment(out, 0, 5));
    EXPECT_EQ(out, CString(L"abc"));
    out = L"keep";
    EXPECT_FALSE(s.CopyFragment(out, 3, 1));
    EXPECT_FALSE(s.CopyFragment(out, -1, 2));
    EXPECT_EQ(out, CString(L"keep"));
    EXPECT_TRUE(s.CopyFragment(out, 1, 0));
    EXPECT_EQ(out, CString());
    EXPECT_TRUE(s.CopyFragment(out, 2, 0x7FFFFFFF));
    EXPECT_EQ(out, CString(L"c"));
    EXPECT_THROW(s.CopyFragment(out, 1, -1), CInvalidArgException);
}

TEST(CompressedStringTest, CopiesTakeTheText) {
    CompressedString source{CString(L"abc")};
    CompressedString copy(source);
    CompressedString moved(std::move(copy));
    CompressedString assigned;
    assigned = moved;
    EXPECT_EQ(TextOf(assigned), L"abc");
    CompressedString moveAssigned;
    moveAssigned = std::move(assigned);
    EXPECT_EQ(TextOf(moveAssigned), L"abc");
    EXPECT_EQ(TextOf(source), L"abc");
}

TEST(CompressedStringTest, LoaderKeepsTheLibraryLoaded) {
    RecordingSink sink;
    EXPECT_EQ(CompressedString::LoadBz2Library(), 0);
    EXPECT_EQ(CompressedString::LoadBz2Library(), 0);
    EXPECT_EQ(CompressedString::UnloadBz2Library(), 1);
    EXPECT_EQ(CompressedString::UnloadBz2Library(), 0);
    // The next use loads it again.
    CompressedString s{CString(L"abc")};
    EXPECT_TRUE(s.Compress());
    EXPECT_TRUE(s.Decompress());
    EXPECT_EQ(TextOf(s), L"abc");
    EXPECT_TRUE(sink.Texts().empty());
}

TEST(CompressedStringTest, ThreadsShareTheLoader) {
    RecordingSink sink;
    CompressedString::UnloadBz2Library();
    const std::wstring molfile = ReadDataText("pubchem_1352598.mol");
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                const std::wstring text = molfile + std::to_wstring(t * 100 + round);
                CompressedString s{CString(text)};
                if (!s.Compress() || !s.Decompress() || TextOf(s) != text) {
                    ++failures;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures.load(), 0);
    EXPECT_TRUE(sink.Texts().empty());
}

}  // namespace
}  // namespace molstruct
