#pragma once
// Running a call into a library that may crash or hang in a child process. Internal.
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>

namespace molstruct::io {

enum class IsolatedOutcome {
    kAnswered,   // the child wrote its answer and exited normally
    kDied,       // the child was killed by a signal or exited with a failure
    kTimedOut,   // the child gave no complete answer in time and was killed
    kTooLong,    // the child's answer was longer than allowed; it was killed
    kNoProcess,  // no child could be started
};

struct IsolatedAnswer {
    IsolatedOutcome outcome = IsolatedOutcome::kNoProcess;
    std::string bytes;  // what the child wrote, when it answered
};

struct IsolationLimits {
    std::size_t maxBytes = 0;
    std::chrono::milliseconds time{0};
};

// Runs work in a forked child and returns what it returned. The child's standard error goes to
// /dev/null and its crash handlers (the sanitizers', a fuzzer's) are reset, so a crash in it is
// silent and only ends it. forkLock is held while forking, so that no other thread of this
// process is inside the library the work calls when the child is made.
IsolatedAnswer RunIsolated(const std::function<std::string()>& work, std::mutex& forkLock,
                           const IsolationLimits& limits);

}  // namespace molstruct::io
