#include "molstruct/io/ordered_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "molstruct/io/message_lines.h"
#include "progress_bar.h"
#include "terminal.h"

namespace molstruct::cli {
namespace {

// Jobs that finish out of order (later jobs are faster) are still consumed in submission
// order, never more than maxInFlight of them are outstanding, and each worker index is used by
// one thread only.
TEST(OrderedPipeline, ConsumesInSubmissionOrderWithBoundedJobsInFlight) {
    for (const int workers : {0, 1, 4, 8}) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        constexpr int kJobs = 300;
        constexpr std::size_t kMaxInFlight = 6;
        std::atomic<int> submitted{0};
        std::atomic<int> maxOutstanding{0};
        std::vector<int> consumed;
        std::vector<std::set<std::thread::id>> threadsOfWorker(
            static_cast<std::size_t>(workers > 0 ? workers : 1));
        std::mutex threadsMutex;
        {
            io::OrderedPipeline<int, int> pipeline(
                workers, kMaxInFlight,
                [&](int& job, int worker) {
                    {
                        const std::lock_guard lock(threadsMutex);
                        threadsOfWorker[static_cast<std::size_t>(worker)].insert(
                            std::this_thread::get_id());
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds((kJobs - job) % 7 * 50));
                    return job * 10;
                },
                [&](int& result) {
                    const int outstanding = submitted.load() - static_cast<int>(consumed.size());
                    maxOutstanding = std::max(maxOutstanding.load(), outstanding);
                    consumed.push_back(result);
                });
            for (int job = 0; job < kJobs; ++job) {
                ++submitted;
                pipeline.Submit(job);
            }
        }
        ASSERT_EQ(consumed.size(), static_cast<std::size_t>(kJobs));
        for (int job = 0; job < kJobs; ++job) {
            ASSERT_EQ(consumed[static_cast<std::size_t>(job)], job * 10);
        }
        EXPECT_LE(maxOutstanding.load(), static_cast<int>(kMaxInFlight) + 1);
        for (const std::set<std::thread::id>& threads : threadsOfWorker) {
            EXPECT_LE(threads.size(), 1u);
        }
    }
}

TEST(OrderedPipeline, FinishWithoutJobsReturns) {
    io::OrderedPipeline<int, int> pipeline(
        3, 4, [](int& job, int) { return job; }, [](int&) {});
    pipeline.Finish();
    pipeline.Finish();
}

// Work that waits for its turn runs after every earlier result was consumed and before its
// own: the log of work and consumer, in which job k writes 2k and 2k + 1, is in order.
TEST(OrderedPipeline, WorkInItsTurnComesBetweenTheConsumersOfTheJobsAround) {
    for (const int workers : {0, 3, 8}) {
        SCOPED_TRACE("workers " + std::to_string(workers));
        constexpr int kJobs = 200;
        std::mutex logMutex;
        std::vector<int> log;
        const auto append = [&](int entry) {
            const std::lock_guard lock(logMutex);
            log.push_back(entry);
        };
        io::OrderedPipeline<int, int>* self = nullptr;
        {
            io::OrderedPipeline<int, int> pipeline(
                workers, 16,
                [&](int& job, int) {
                    std::this_thread::sleep_for(std::chrono::microseconds((kJobs - job) % 5 * 40));
                    if (job % 3 == 0) {
                        self->WaitForTurn(static_cast<std::uint64_t>(job));
                        append(2 * job);
                    }
                    return job;
                },
                [&](int& job) { append(2 * job + 1); });
            self = &pipeline;
            for (int job = 0; job < kJobs; ++job) {
                pipeline.Submit(job);
            }
        }
        ASSERT_EQ(log.size(), static_cast<std::size_t>(kJobs + (kJobs + 2) / 3));
        EXPECT_TRUE(std::is_sorted(log.begin(), log.end()));
    }
}

TEST(ProgressBar, ShownForLargeInputsOnATerminalThatTheOutputDoesNotUse) {
    struct Case {
        std::int64_t bytes;
        bool errorIsTerminal;
        bool outputIsTerminal;
        bool shown;
    };
    constexpr std::int64_t kLarge = ProgressBar::kMinimumBytes + 1;
    const Case cases[] = {
        {kLarge, true, false, true},
        {kLarge, true, true, false},  // the rows would be written into the bar's line
        {kLarge, false, false, false},
        {kLarge, false, true, false},
        {ProgressBar::kMinimumBytes, true, false, false},
        {-1, true, false, false},  // size unknown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + (c.errorIsTerminal ? " error tty" : "") +
                     (c.outputIsTerminal ? " output tty" : ""));
        EXPECT_EQ(ProgressBar::Wanted(c.bytes, c.errorIsTerminal, c.outputIsTerminal), c.shown);
    }
}

// While a thread holds its messages they go to its lines, and to the spill beyond the limit;
// other threads, and the thread once the object is gone, write theirs at once.
TEST(HeldMessages, KeepTheThreadsMessagesAndSpillThemBeyondTheLimit) {
    Terminal terminal;
    std::string lines;
    std::vector<std::string> spilled;
    testing::internal::CaptureStderr();
    {
        const io::HeldMessages held(lines, 40, [&](std::string& full) {
            spilled.push_back(full);
            full.clear();
        });
        terminal.Message("first");
        terminal.Message("second");
        std::thread([&terminal] { terminal.Message("other thread"); }).join();
        terminal.Message("third, which passes the limit");
        terminal.Message("fourth");
    }
    terminal.Message("after");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "molstruct: other thread\nmolstruct: after\n");
    EXPECT_EQ(spilled, std::vector<std::string>{"molstruct: first\nmolstruct: second\n"
                                                "molstruct: third, which passes the limit\n"});
    EXPECT_EQ(lines, "molstruct: fourth\n");
}

TEST(ProgressLine, ShowsTheFractionAndClampsIt) {
    EXPECT_EQ(ProgressLine(0.0, 0, 10), "[..........]   0%  0 records");
    EXPECT_EQ(ProgressLine(0.5, 12, 10), "[#####.....]  50%  12 records");
    EXPECT_EQ(ProgressLine(1.7, 3, 4), "[####] 100%  3 records");
    EXPECT_EQ(ProgressLine(-1.0, 3, 4), "[....]   0%  3 records");
}

}  // namespace
}  // namespace molstruct::cli
