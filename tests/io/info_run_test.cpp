// The library's run over files: records and messages in input order whatever the jobs, and
// its outcome.
#include "molstruct/io/info_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "support/sd_records.h"

namespace molstruct::io {
namespace {

using molstruct::testing::DataPath;

// What the sinks received during one run, and its outcome. recordWrites counts the calls of the
// record sink, refused ones included.
struct Collected {
    std::string records;
    std::string messages;
    int recordWrites = 0;
    InfoRunResult result;
};

// Runs InspectFiles with sinks that collect everything in memory. Both sinks take the same mutex,
// as with several jobs they may be called from different threads. With refuseRecords the sink
// returns false but has already kept the bytes, so a test can see how much came before the stop.
Collected RunJson(std::vector<std::string> files, int jobs, bool refuseRecords = false) {
    Collected collected;
    std::mutex mutex;
    const InfoRunSinks sinks{[&](std::string_view bytes) {
                                 const std::lock_guard lock(mutex);
                                 ++collected.recordWrites;
                                 collected.records.append(bytes);
                                 return !refuseRecords;
                             },
                             [&](std::string_view lines) {
                                 const std::lock_guard lock(mutex);
                                 collected.messages.append(lines);
                             },
                             {}};
    InfoRunOptions options;
    options.files = std::move(files);
    options.jobs = jobs;
    options.inspect.symbols = false;
    collected.result = InspectFiles(std::move(options), sinks);
    return collected;
}

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Goes on one character after each match, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The record numbers that the message lines name, in the order of the lines.
std::vector<int> RecordsInMessages(const std::string& messages) {
    std::vector<int> numbers;
    for (std::size_t at = messages.find(": record "); at != std::string::npos;
         at = messages.find(": record ", at + 1)) {
        // The 9 is the length of ": record ". stoi stops at the first character that is no digit,
        // so "a.sdf: record 12: text" gives 12.
        numbers.push_back(std::stoi(messages.substr(at + 9)));
    }
    return numbers;
}

// The malformed records of tests/data, copies times over in one file, so that their messages
// come from many batches.
std::string RepeatedMalformedRecords(int copies) {
    std::ifstream in(DataPath("malformed_records.sdf"), std::ios::binary);
    const std::string records((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    // The caller removes this file. The stream is closed on return, so the data is complete before
    // the file is read.
    const std::string path = ::testing::TempDir() + "/malformed_repeated.sdf";
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < copies; ++i) {
        out << records;
    }
    return path;
}

TEST(InspectFiles, SeveralJobsWriteWhatOneJobWritesInInputOrder) {
    const std::string missing = ::testing::TempDir() + "/no_such_input.sdf";
    const std::string malformed = RepeatedMalformedRecords(20);
    // The missing file stands last so that its message has to wait for those of all the records
    // before it.
    const std::vector<std::string> files{DataPath("pubchem.200.sdf"), malformed, missing};
    const Collected one = RunJson(files, 1);
    // Invalid records get a line as well: 200 from the first file and 20 * 31 = 620 from the
    // repeated one, 820 in all.
    EXPECT_EQ(CountOf(one.records, "\n"), 200u + 20 * 31);
    EXPECT_EQ(one.result.invalid, CountOf(one.records, "\"valid\":false"));
    EXPECT_GT(one.result.invalid, 0u);
    EXPECT_TRUE(one.result.failed);
    EXPECT_FALSE(one.result.stopped);
    // The reading thread's message about the missing input comes after every record's.
    EXPECT_TRUE(one.messages.ends_with(missing + ": No such file or directory\n"));
    const std::vector<int> numbers = RecordsInMessages(one.messages);
    // An empty list would count as sorted and prove nothing. Equal neighbours are allowed, so a
    // record may have several messages.
    ASSERT_FALSE(numbers.empty());
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    for (const int jobs : {2, 5}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        const Collected several = RunJson(files, jobs);
        EXPECT_EQ(several.records, one.records);
        EXPECT_EQ(several.messages, one.messages);
        EXPECT_EQ(several.result.invalid, one.result.invalid);
        EXPECT_TRUE(several.result.failed);
    }
    std::remove(malformed.c_str());
}

TEST(InspectFiles, StopsAtTheFirstRefusedWrite) {
    for (const int jobs : {1, 4}) {
        SCOPED_TRACE("jobs " + std::to_string(jobs));
        const Collected collected = RunJson({DataPath("pubchem.200.sdf")}, jobs, true);
        // One refusal ends the writing even when other jobs have results ready. The run then
        // reports stopped, not failed.
        EXPECT_EQ(collected.recordWrites, 1);
        EXPECT_LT(CountOf(collected.records, "\n"), 200u);
        EXPECT_TRUE(collected.result.stopped);
        EXPECT_FALSE(collected.result.failed);
    }
}

TEST(InspectFiles, AnInputWithoutRecordsCountsOnceAsInvalid) {
    const std::string empty = ::testing::TempDir() + "/empty_input.sdf";
    std::ofstream(empty).close();
    // The same empty file twice gives two messages, but invalid is 1 for the whole run, and an
    // input without records is no failure.
    const Collected collected = RunJson({empty, empty}, 1);
    std::remove(empty.c_str());
    EXPECT_EQ(collected.records, "");
    EXPECT_EQ(CountOf(collected.messages, ": no molfile in it\n"), 2u);
    EXPECT_EQ(collected.result.invalid, 1u);
    EXPECT_FALSE(collected.result.failed);
}

}  // namespace
}  // namespace molstruct::io
