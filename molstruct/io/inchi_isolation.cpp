/*
 * Runs a function in a forked child and brings its string back through a pipe, so that a crash or
 * hang stays out of the calling process. RunIsolated forks under the caller's lock; the child
 * writes its answer in RunChild and leaves, while the parent collects it in ReadAnswer until end
 * of file, the deadline or the size bound. The parent then reaps the child, and its exit status
 * has the last word on whether the bytes count as an answer.
 */
#include "molstruct/io/inchi_isolation.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

// Present when a sanitizer runtime is linked in: the callback it runs before it ends the process
// on an error it found (a fuzzer records its input there).
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace molstruct::io {
namespace {

// Closes the descriptor it owns.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    // A copy would close the same descriptor twice, and by then the number may belong to another
    // file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }
    int Get() const { return m_fd; }
    void Close() {
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

  private:
    int m_fd;
};

// The child's crashes end it quietly: no report on standard error, no crash handler of the
// parent's (which would take the crash for its own).
void QuietenChild() {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGTRAP}) {
        ::signal(signal, SIG_DFL);
    }
    // The symbol is weak, so its address is null when no sanitizer runtime is linked in.
    if (__sanitizer_set_death_callback != nullptr) {
        __sanitizer_set_death_callback(nullptr);
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may take only part of the bytes; the rest goes in the next turn.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Leaves by _exit, which skips the exit handlers and output buffers copied from the parent.
// Exceptions are caught here, as they would otherwise unwind into the child's copy of the caller's
// frames.
[[noreturn]] void RunChild(const std::function<std::string()>& work, int fd) {
    QuietenChild();
    int status = 1;
    try {
        status = WriteAll(fd, work()) ? 0 : 1;
    } catch (...) {
        status = 1;
    }
    ::_exit(status);
}

// Reads the child's answer until it closes the pipe, within the limits.
IsolatedOutcome ReadAnswer(int fd, const IsolationLimits& limits, std::string& bytes) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + limits.time;
    char buffer[16384];
    for (;;) {
        // The time left is worked out anew each turn, so signals or an answer that trickles in
        // cannot stretch the limit. Less than a whole millisecond rounds down to 0 and counts as
        // timed out.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return IsolatedOutcome::kTimedOut;
        }
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return ready == 0 ? IsolatedOutcome::kTimedOut : IsolatedOutcome::kDied;
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Reading 0 bytes means that no write end is open any more, which is the only mark of the
        // answer's end.
        if (got <= 0) {
            return got == 0 ? IsolatedOutcome::kAnswered : IsolatedOutcome::kDied;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > limits.maxBytes) {
            return IsolatedOutcome::kTooLong;
        }
    }
}

// The child's exit status; -1 when it could not be had.
int WaitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return status;
}

}  // namespace

IsolatedAnswer RunIsolated(const std::function<std::string()>& work, std::mutex& forkLock,
                           const IsolationLimits& limits) {
    IsolatedAnswer answer;
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return answer;
    }
    Descriptor reading(ends[0]);
    Descriptor writing(ends[1]);
    pid_t child = -1;
    {
        // RunChild does not return, so the child's copy of the lock stays held: work must not take
        // forkLock itself.
        const std::lock_guard<std::mutex> guard(forkLock);
        child = ::fork();
        if (child == 0) {
            reading.Close();
            RunChild(work, writing.Get());
        }
    }
    if (child < 0) {
        return answer;
    }
    // While the parent held its own write end, read would never report end of file and each call
    // would last until the time limit.
    writing.Close();
    answer.outcome = ReadAnswer(reading.Get(), limits, answer.bytes);
    // The kill has to come before WaitFor, which would otherwise block on a child that hangs.
    if (answer.outcome != IsolatedOutcome::kAnswered) {
        ::kill(child, SIGKILL);
    }
    const int status = WaitFor(child);
    // A crash closes the pipe just as a finished answer does, so the bytes may be cut short. Only
    // exit status 0 tells the two apart.
    const bool exitedWell = status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (answer.outcome == IsolatedOutcome::kAnswered && !exitedWell) {
        answer.outcome = IsolatedOutcome::kDied;
    }
    if (answer.outcome != IsolatedOutcome::kAnswered) {
        answer.bytes.clear();
    }
    return answer;
}

}  // namespace molstruct::io
