#include "gzip_stream.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace molstruct::cli {
namespace {

// One gzip member holding text, made with zlib's deflate.
std::string GzipMember(std::string_view text) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Text that does not compress to nothing: numbered lines.
std::string SomeText(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += "line " + std::to_string(i * 7919 % 100003) + " of the text\n";
    }
    return text;
}

struct Inflated {
    std::string text;
    long last = 0;  // the final Read: 0 at the end, -1 on a failure
    std::string failure;
};

// Inflates compressed, handed over in pieces of sourceStep bytes and read in pieces of readStep.
Inflated Inflate(const std::string& compressed, std::size_t sourceStep, std::size_t readStep) {
    std::size_t pos = 0;
    GzipStream stream([&](char* buffer, std::size_t size) {
        const std::size_t count = std::min({size, sourceStep, compressed.size() - pos});
        std::copy_n(compressed.data() + pos, count, buffer);
        pos += count;
        return static_cast<long>(count);
    });
    Inflated result;
    std::string piece(readStep, '\0');
    for (;;) {
        result.last = stream.Read(piece.data(), piece.size());
        if (result.last <= 0) {
            break;
        }
        result.text.append(piece, 0, static_cast<std::size_t>(result.last));
    }
    result.failure = stream.Failure();
    EXPECT_EQ(stream.BytesIn(), pos);
    return result;
}

TEST(GzipStreamTest, InflatesWithTheBackendOfTheBuild) {
    EXPECT_STREQ(GzipStream::Backend(), MOLSTRUCT_EXPECTED_GZIP_BACKEND);
}

// Members one after another inflate as one text, however the bytes come and go.
TEST(GzipStreamTest, ConcatenatedMembersInPiecesOfAnySize) {
    const std::string first = SomeText(20000);
    const std::string second = SomeText(3);
    const std::string compressed = GzipMember(first) + GzipMember("") + GzipMember(second);
    for (const std::size_t sourceStep : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
        for (const std::size_t readStep :
             {std::size_t{1}, std::size_t{4096}, std::size_t{1} << 20}) {
            if (sourceStep == 1 && readStep == 1) {
                continue;  // slow under the sanitizers and says nothing more
            }
            const Inflated inflated = Inflate(compressed, sourceStep, readStep);
            EXPECT_EQ(inflated.last, 0) << sourceStep << " " << readStep << inflated.failure;
            EXPECT_EQ(inflated.text, first + second) << sourceStep << " " << readStep;
        }
    }
}

// A cut anywhere fails as truncated, after a part of the text and nothing else.
TEST(GzipStreamTest, TruncatedDataFailsAfterWhatCameBeforeTheCut) {
    const std::string text = SomeText(5000);
    const std::string member = GzipMember(text);
    const std::string compressed = member + member;
    for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{9}, member.size() / 2,
                                  member.size() - 1, member.size() + 3, compressed.size() - 4}) {
        const Inflated inflated = Inflate(compressed.substr(0, cut), 4096, 4096);
        EXPECT_EQ(inflated.last, -1) << cut;
        EXPECT_NE(inflated.failure.find("truncated gzip data"), std::string::npos) << cut;
        EXPECT_TRUE((text + text).starts_with(inflated.text)) << cut;
    }
}

TEST(GzipStreamTest, DamagedDataFailsWithItsReason) {
    const std::string member = GzipMember(SomeText(100));
    std::string checksum = member;
    checksum[checksum.size() - 8] ^= 0x01;
    std::string method = member;
    method[2] = 9;  // the only method gzip knows is 8, deflate
    const struct {
        std::string data;
        const char* reason;
    } cases[] = {
        {checksum, "corrupt gzip data"},
        {method, "not gzip data"},
        {"plain text, no gzip at all\n", "not gzip data"},
        {member + "trailing junk that is no member", "gzip data"},
    };
    for (const auto& c : cases) {
        const Inflated inflated = Inflate(c.data, 4096, 4096);
        EXPECT_EQ(inflated.last, -1) << c.reason;
        EXPECT_NE(inflated.failure.find(c.reason), std::string::npos) << inflated.failure;
    }
}

}  // namespace
}  // namespace molstruct::cli
