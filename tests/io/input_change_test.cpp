/*
 * Alters an input file on disk between two reads and checks that reading ends in a failure, not in
 * what looks like a normal end of data. TempPath supplies the file, InputFile opens it by path,
 * and the test then changes the same path behind the open input. Where SdReader pulls the records,
 * the outcome is asked in two places: Failed on the reader and ChangedWhileRead on the input. One
 * test calls InputFile::ReadAt directly, and the last one changes nothing, to show that an
 * untouched file raises no alarm.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "gzip_member_data.h"
#include "molstruct/io/input_file.h"
#include "molstruct/io/sd_reader.h"

namespace molstruct::io {
namespace {

// A file of the test's own, removed at the end.
class TempPath {
  public:
    TempPath(const std::string& bytes, const std::string& suffix) {
        std::string pattern = ::testing::TempDir() + "changeXXXXXX" + suffix;
        // The suffix stays at the end of the name, so mkstemps needs its length to find the six X
        // before it. It writes the name it chose into pattern, which is why m_path is set only
        // afterwards.
        const int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
        m_path = pattern;
    }
    ~TempPath() { ::unlink(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

// A smaller count gives a prefix of a larger one, so Records(10).size() is the offset in
// Records(30) where record 10 ends: nine records of 29 bytes and one of 30, 291 in all.
std::string Records(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += "record " + std::to_string(i) + "\n  body\n\nM  END\n$$$$\n";
    }
    return text;
}

// Reads the first record, lets change act on the file, then reads on to the end: the records
// read in all.
int ReadWithChange(std::size_t chunk, SdReader& reader, auto change) {
    SdRecord record;
    EXPECT_TRUE(reader.Next(record)) << chunk;
    change();
    // Starts at 1 for the record read before the change.
    int records = 1;
    while (reader.Next(record)) {
        ++records;
    }
    return records;
}

TEST(InputChangeTest, AFileCutAtARecordBoundaryWhileReadFails) {
    const std::string text = Records(30);
    const std::size_t cut = Records(10).size();
    // 16 bytes are less than one record, 64 hold two and 256 hold eight; all three stop short of
    // the cut at 291.
    for (const std::size_t chunk : {16, 64, 256}) {
        const TempPath file(text, ".sdf");
        int error = 0;
        const auto input = InputFile::Open(file.Path(), error);
        ASSERT_NE(input, nullptr);
        SdReader reader(*input, chunk);
        const int records = ReadWithChange(chunk, reader, [&] {
            ASSERT_EQ(::truncate(file.Path().c_str(), static_cast<off_t>(cut)), 0);
        });
        // Fewer than 10 is allowed too, since the change may be noticed before the records left in
        // the file are used up.
        EXPECT_LE(records, 10) << chunk;
        EXPECT_TRUE(reader.Failed()) << chunk;
        EXPECT_TRUE(input->ChangedWhileRead()) << chunk;
        EXPECT_EQ(input->ReadFailure(reader.Error()), kChangedWhileReadText) << chunk;
    }
}

TEST(InputChangeTest, AFileRewrittenToTheSameSizeFails) {
    const TempPath file(Records(3), ".sdf");
    int error = 0;
    const auto input = InputFile::Open(file.Path(), error);
    ASSERT_NE(input, nullptr);
    SdReader reader(*input, 16);
    ReadWithChange(16, reader, [&] {
        const int fd = ::open(file.Path().c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        // Nothing is written: the access time is left alone and the modification time becomes
        // 12345 seconds after the epoch. Bytes and size stay equal, so a time stamp is all that
        // can give the change away.
        const timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
        ASSERT_EQ(::futimens(fd, times), 0);
        ::close(fd);
    });
    EXPECT_TRUE(reader.Failed());
    EXPECT_TRUE(input->ChangedWhileRead());
}

// The compressed file is cut where a member ends: the inflated text ends cleanly all the same.
TEST(InputChangeTest, ACompressedFileCutWhileReadFails) {
    // Two members in a row inflate to ten records. The size of the first counts compressed bytes,
    // so the cut leaves one whole member with five records.
    const std::string first = GzipMember(Records(5));
    const TempPath file(first + GzipMember(Records(5)), ".sdf.gz");
    int error = 0;
    const auto input = InputFile::Open(file.Path(), error);
    ASSERT_NE(input, nullptr);
    SdReader reader(*input, 16);
    ReadWithChange(16, reader, [&] {
        ASSERT_EQ(::truncate(file.Path().c_str(), static_cast<off_t>(first.size())), 0);
    });
    EXPECT_TRUE(reader.Failed());
    EXPECT_TRUE(input->ChangedWhileRead());
    EXPECT_EQ(input->ReadFailure(reader.Error()), kChangedWhileReadText);
}

TEST(InputChangeTest, ReadingAtAnOffsetOfACutFileFails) {
    const std::string text = Records(10);
    const TempPath file(text, ".sdf");
    int error = 0;
    const auto input = InputFile::Open(file.Path(), error);
    ASSERT_NE(input, nullptr);
    std::string buffer(100, '\0');
    EXPECT_EQ(input->ReadAt(buffer.data(), buffer.size(), 0), 100);
    ASSERT_EQ(::truncate(file.Path().c_str(), 50), 0);
    // Half of the 100 bytes are still there, yet the call must return -1 and not a short count of
    // 50. errno is checked next, before another call can overwrite it.
    EXPECT_EQ(input->ReadAt(buffer.data(), buffer.size(), 0), -1);
    EXPECT_EQ(errno, ESTALE);
    EXPECT_TRUE(input->ChangedWhileRead());
}

TEST(InputChangeTest, AnUnchangedFileReadsToItsEnd) {
    for (const bool compressed : {false, true}) {
        const std::string suffix = compressed ? ".sdf.gz" : ".sdf";
        const std::string text = Records(8);
        const TempPath file(compressed ? GzipMember(text) : text, suffix);
        int error = 0;
        const auto input = InputFile::Open(file.Path(), error);
        ASSERT_NE(input, nullptr);
        SdReader reader(*input, 16);
        const int records = ReadWithChange(16, reader, [] {});
        EXPECT_EQ(records, 8) << suffix;
        EXPECT_FALSE(reader.Failed()) << suffix;
        EXPECT_FALSE(input->ChangedWhileRead()) << suffix;
    }
}

}  // namespace
}  // namespace molstruct::io
