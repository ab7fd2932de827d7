#include "molstruct/io/gzip_stream.h"

#include "gzip_member_data.h"
#include "molstruct/io/gzip_checksums.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace molstruct::io {
namespace {

// The same member with the optional header fields that flags announce (FHCRC 0x02, FEXTRA 0x04,
// FNAME 0x08, FCOMMENT 0x10), and its stored header CRC, CRC-32 and size changed by the deltas.
struct MemberChanges {
    unsigned char flags = 0;
    int headerCrcDelta = 0;
    std::uint32_t crcDelta = 0;
    std::uint32_t sizeDelta = 0;
};

void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>(value >> (8 * i) & 0xff);
    }
}

std::string GzipMemberWith(std::string_view text, const MemberChanges& changes) {
    const std::string plain = GzipMember(text);
    std::string member = plain.substr(0, 10);
    member[3] = static_cast<char>(changes.flags);
    if ((changes.flags & 0x04) != 0) {
        member += std::string(
            "\x05\x00"
            "ab\x02\x00z",
            7);
    }
    if ((changes.flags & 0x08) != 0) {
        member += std::string("name.sdf\0", 9);
    }
    if ((changes.flags & 0x10) != 0) {
        member += std::string(300, 'c') + '\0';
    }
    if ((changes.flags & 0x02) != 0) {
        const std::uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(member.data()),
                                        static_cast<uInt>(member.size()));
        AppendLittleEndian(member,
                           (crc & 0xffff) + static_cast<std::uint32_t>(changes.headerCrcDelta), 2);
    }
    member += plain.substr(10, plain.size() - 18);
    const std::uint32_t crc =
        crc32(0, reinterpret_cast<const Bytef*>(text.data()), static_cast<uInt>(text.size()));
    AppendLittleEndian(member, crc + changes.crcDelta, 4);
    AppendLittleEndian(member, static_cast<std::uint32_t>(text.size()) + changes.sizeDelta, 4);
    return member;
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
        {checksum, "corrupt gzip data (checksum mismatch)"},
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

// Every optional header field, and the header CRC, however the bytes are cut.
TEST(GzipStreamTest, HeaderFieldsAndTrailerChecks) {
    const std::string text = SomeText(2000);
    const struct {
        MemberChanges changes;
        const char* failure;  // empty: inflates
    } cases[] = {
        {{0x1e, 0, 0, 0}, ""},
        {{0x0a, 0, 0, 0}, ""},
        {{0x04, 0, 0, 0}, ""},
        {{0x1e, 1, 0, 0}, "corrupt gzip data"},
        {{0x00, 0, 1, 0}, "corrupt gzip data"},
        {{0x08, 0, 0, 1}, "corrupt gzip data"},
    };
    for (const auto& c : cases) {
        const std::string compressed = GzipMemberWith(text, c.changes) + GzipMember("end\n");
        for (const std::size_t sourceStep :
             {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
            const Inflated inflated = Inflate(compressed, sourceStep, 4096);
            const int flags = c.changes.flags;
            if (*c.failure == '\0') {
                EXPECT_EQ(inflated.last, 0) << flags << " " << sourceStep << inflated.failure;
                EXPECT_EQ(inflated.text, text + "end\n") << flags << " " << sourceStep;
            } else {
                EXPECT_EQ(inflated.last, -1) << flags << " " << sourceStep;
                EXPECT_NE(inflated.failure.find(c.failure), std::string::npos) << inflated.failure;
            }
        }
    }
}

// The checksums left to the thread that takes the text: the text of the members before a bad
// checksum passes, nothing after it, and an empty last member is checked at the end.
TEST(GzipStreamTest, ChecksumsCheckedApartStopAtTheBadMember) {
    const std::string first = SomeText(3000);
    const std::string second = SomeText(10);
    const std::string bad = GzipMemberWith(second, {0, 0, 1, 0});
    const struct {
        std::string compressed;
        std::string passed;  // the text that passes before the failure
        bool fails;
    } cases[] = {
        {GzipMember(first) + GzipMember("") + GzipMember(second), first + second, false},
        {GzipMember(first) + bad + GzipMember(first), first + second, true},
        {GzipMember(first) + GzipMemberWith("", {0, 0, 1, 0}), first, true},
    };
    for (const auto& c : cases) {
        for (const std::size_t readStep : {std::size_t{1000}, std::size_t{1} << 20}) {
            MemberChecksums checksums;
            std::size_t pos = 0;
            GzipStream stream(
                [&](char* buffer, std::size_t size) {
                    const std::size_t count = std::min(size, c.compressed.size() - pos);
                    std::copy_n(c.compressed.data() + pos, count, buffer);
                    pos += count;
                    return static_cast<long>(count);
                },
                &checksums);
            std::string text;
            std::string piece(readStep, '\0');
            long n = 0;
            while ((n = stream.Read(piece.data(), piece.size())) > 0 && !checksums.Failed()) {
                text.append(piece, 0, checksums.Take(piece.data(), static_cast<std::size_t>(n)));
            }
            if (n == 0) {
                EXPECT_EQ(checksums.Take(nullptr, 0), 0u);
            }
            const std::string failure = checksums.Failed() ? checksums.Failure() : stream.Failure();
            EXPECT_EQ(checksums.Failed(), c.fails && GzipStream::ChecksApart()) << failure;
            EXPECT_EQ(!failure.empty(), c.fails) << failure;
            if (c.fails) {
                EXPECT_NE(failure.find("corrupt gzip data"), std::string::npos) << failure;
            }
            // zlib stops inside the bad member's Read; the checks apart pass its whole text.
            if (GzipStream::ChecksApart() || !c.fails) {
                EXPECT_EQ(text, c.passed) << readStep;
            } else {
                EXPECT_TRUE(c.passed.starts_with(text));
            }
        }
    }
}

}  // namespace
}  // namespace molstruct::io
