#include "ordered_pipeline.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "progress_bar.h"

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
            OrderedPipeline<int, int> pipeline(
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
    OrderedPipeline<int, int> pipeline(
        3, 4, [](int& job, int) { return job; }, [](int&) {});
    pipeline.Finish();
    pipeline.Finish();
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

TEST(ProgressLine, ShowsTheFractionAndClampsIt) {
    EXPECT_EQ(ProgressLine(0.0, 0, 10), "[..........]   0%  0 records");
    EXPECT_EQ(ProgressLine(0.5, 12, 10), "[#####.....]  50%  12 records");
    EXPECT_EQ(ProgressLine(1.7, 3, 4), "[####] 100%  3 records");
    EXPECT_EQ(ProgressLine(-1.0, 3, 4), "[....]   0%  3 records");
}

}  // namespace
}  // namespace molstruct::cli
