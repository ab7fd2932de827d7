#include "molstruct/io/read_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

namespace molstruct::io {
namespace {

constexpr std::size_t kBufferBytes = 1000;
constexpr std::size_t kBuffers = 2;
constexpr std::size_t kHeadroom = 16;

// Bytes 0, 1, ..., 250, 0, 1, ... of a given length, handed out in pieces of 333 bytes at most,
// then the end or an error; counts what it has handed out.
class CountingProducer {
  public:
    CountingProducer(std::size_t length, bool failsAtEnd) : m_length(length), m_fails(failsAtEnd) {}

    long operator()(char* buffer, std::size_t size) {
        const std::size_t done = m_produced.load();
        if (done == m_length) {
            if (m_fails) {
                errno = EBADMSG;
                return -1;
            }
            return 0;
        }
        const std::size_t count = std::min({size, m_length - done, std::size_t{333}});
        for (std::size_t i = 0; i < count; ++i) {
            buffer[i] = Expected(done + i);
        }
        m_produced.store(done + count);
        return static_cast<long>(count);
    }

    static char Expected(std::size_t position) { return static_cast<char>(position % 251); }
    std::size_t Produced() const { return m_produced.load(); }

  private:
    std::size_t m_length;
    bool m_fails;
    std::atomic<std::size_t> m_produced{0};
};

// Waits up to ten seconds for the producer to hand out at least bytes.
bool WaitForProduced(const CountingProducer& producer, std::size_t bytes) {
    for (int i = 0; i < 10000 && producer.Produced() < bytes; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return producer.Produced() >= bytes;
}

// Everything the read-ahead passes on, through Read or through Take and GiveBack.
std::string ReadAll(ReadAhead& ahead, bool whole, long& end) {
    std::string text;
    for (;;) {
        if (whole) {
            std::unique_ptr<char[]> buffer;
            end = ahead.Take(buffer);
            if (end <= 0) {
                return text;
            }
            text.append(buffer.get() + ahead.Headroom(), static_cast<std::size_t>(end));
            ahead.GiveBack(std::move(buffer));
        } else {
            char chunk[97];
            end = ahead.Read(chunk, sizeof chunk);
            if (end <= 0) {
                return text;
            }
            text.append(chunk, static_cast<std::size_t>(end));
        }
    }
}

bool IsTheSequence(const std::string& text, std::size_t length) {
    if (text.size() != length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        if (text[i] != CountingProducer::Expected(i)) {
            return false;
        }
    }
    return true;
}

struct SpillCase {
    const char* name;
    bool whole;       // Take and GiveBack instead of Read
    bool failsAtEnd;  // the producer ends with an error
};

class ReadAheadSpillTest : public ::testing::TestWithParam<SpillCase> {};

TEST_P(ReadAheadSpillTest, RunsAheadIntoTheFileAndPassesEverythingOnInOrder) {
    const SpillCase c = GetParam();
    constexpr std::size_t kLength = 50'000;
    CountingProducer producer(kLength, c.failsAtEnd);
    ReadAhead ahead(std::ref(producer), kBufferBytes, kBuffers, c.whole ? kHeadroom : 0);
    ahead.SpillAhead(std::size_t{1} << 20);
    // Far beyond what its buffers hold, with nothing read yet.
    ASSERT_TRUE(WaitForProduced(producer, kLength));
    long end = 0;
    const std::string text = ReadAll(ahead, c.whole, end);
    EXPECT_TRUE(IsTheSequence(text, kLength)) << text.size();
    if (c.failsAtEnd) {
        EXPECT_EQ(end, -1);
        EXPECT_EQ(errno, EBADMSG);
    } else {
        EXPECT_EQ(end, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadAheadSpillTest,
                         ::testing::Values(SpillCase{"Read", false, false},
                                           SpillCase{"Take", true, false},
                                           SpillCase{"ReadThenError", false, true},
                                           SpillCase{"TakeThenError", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadAheadSpill, StaysWithinItsBuffersWithoutSpillingAndWithinTheLimitWith) {
    constexpr std::size_t kLength = 200'000;
    constexpr std::size_t kLimit = 20'000;
    // One buffer being filled beyond those that wait.
    constexpr std::size_t kInMemory = (kBuffers + 1) * kBufferBytes;
    CountingProducer producer(kLength, false);
    ReadAhead ahead(std::ref(producer), kBufferBytes, kBuffers);
    ASSERT_TRUE(WaitForProduced(producer, kBuffers * kBufferBytes));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LE(producer.Produced(), kInMemory);

    ahead.SpillAhead(kLimit);
    ASSERT_TRUE(WaitForProduced(producer, kLimit));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LE(producer.Produced(), kInMemory + kLimit);

    // Stopped, the producer goes on only as the reader takes the buffers in memory.
    ahead.StopSpilling();
    char chunk[10];
    ASSERT_EQ(ahead.Read(chunk, sizeof chunk), 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LE(producer.Produced(), kInMemory + kLimit + kBufferBytes);

    long end = 0;
    const std::string rest = ReadAll(ahead, false, end);
    EXPECT_EQ(end, 0);
    EXPECT_TRUE(IsTheSequence(std::string(chunk, sizeof chunk) + rest, kLength));
}

}  // namespace
}  // namespace molstruct::io
