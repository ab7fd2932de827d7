/*
 * Runs a separate worker program and exchanges framed requests and answers with it over a socket
 * pair, within limits of time and size. Ask starts the process when none is running, hands the
 * request to AskRunning, and ends the process after any outcome but an answer, so that a late or
 * half-read answer cannot be taken for that of the next request. The child's id, its socket and
 * the unread bytes form one state, which Start sets up and Stop clears as a whole. The owner's id
 * tells a worker this process spawned from one inherited through a fork.
 */
#include "molstruct/io/inchi_worker_client.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "molstruct/io/inchi_frames.h"

extern char** environ;

namespace molstruct::io {
namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until the deadline, at least 0.
int MillisecondsUntil(Clock::time_point deadline) {
    // The cast cuts off fractions: with 0.7 ms left the result is 0, and a poll given 0 looks once
    // without waiting.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits until the socket is ready for events; false at the deadline or on an error.
bool WaitFor(int socket, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd wait{socket, events, 0};
        const int ready = ::poll(&wait, 1, MillisecondsUntil(deadline));
        // The time left is worked out anew on each pass, so repeated signals do not push the
        // deadline back.
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        // poll also reports a closed or failed socket as ready; the send or recv that follows
        // finds out which it is.
        return ready > 0;
    }
}

// Ends the child and collects its exit.
void Reap(pid_t child) {
    ::kill(child, SIGKILL);
    // SIGKILL cannot be caught or ignored, so the wait comes to an end; without it the child would
    // stay behind as a zombie.
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

// The file actions and attributes of a worker: the socket as standard input and output, standard
// error to /dev/null (a crash of the library is told by the worker's end, not its report), and
// no blocked signals.
class SpawnSetup {
  public:
    // The dup2 copies do not carry close-on-exec, so descriptors 0 and 1 stay open in the worker
    // while the pair's own descriptors close on exec.
    explicit SpawnSetup(int socket) {
        ::posix_spawn_file_actions_init(&m_actions);
        ::posix_spawn_file_actions_adddup2(&m_actions, socket, STDIN_FILENO);
        ::posix_spawn_file_actions_adddup2(&m_actions, socket, STDOUT_FILENO);
        ::posix_spawn_file_actions_addopen(&m_actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        ::posix_spawnattr_init(&m_attributes);
        // Without a mask of its own the worker would inherit that of the calling thread.
        sigset_t none;
        sigemptyset(&none);
        ::posix_spawnattr_setsigmask(&m_attributes, &none);
        ::posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGMASK);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
    ~SpawnSetup() {
        ::posix_spawnattr_destroy(&m_attributes);
        ::posix_spawn_file_actions_destroy(&m_actions);
    }
    const posix_spawn_file_actions_t* Actions() const { return &m_actions; }
    const posix_spawnattr_t* Attributes() const { return &m_attributes; }

  private:
    posix_spawn_file_actions_t m_actions{};
    posix_spawnattr_t m_attributes{};
};

// Sends all bytes by the deadline; false when the worker takes them no longer.
bool SendAll(int socket, std::string_view bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns the SIGPIPE of a vanished worker into an EPIPE error, and
        // MSG_DONTWAIT leaves all waiting to WaitFor, which keeps the deadline. A send may be
        // partial: 60 of 100 bytes taken leaves 40 for the next pass.
        const ssize_t sent =
            ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        const bool wouldBlock = sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        if (!(sent < 0 && errno == EINTR) && !(wouldBlock && WaitFor(socket, POLLOUT, deadline))) {
            return false;
        }
    }
    return true;
}

}  // namespace

InchiWorker::InchiWorker(std::string program) : m_program(std::move(program)) {}

InchiWorker::~InchiWorker() {
    Stop();
}

bool InchiWorker::Start(std::string& reason) {
    if (::access(m_program.c_str(), X_OK) != 0) {
        reason = m_program + ": " + std::strerror(errno);
        return false;
    }
    int ends[2] = {-1, -1};
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        reason = std::string("no socket: ") + std::strerror(errno);
        return false;
    }
    // Only ends[1] goes to the worker. The parent must close its own copy after the spawn, or recv
    // would not report the end of the stream when the worker exits.
    const SpawnSetup setup(ends[1]);
    std::string program = m_program;
    char* const arguments[] = {program.data(), nullptr};
    pid_t child = -1;
    const int failure = ::posix_spawn(&child, program.c_str(), setup.Actions(), setup.Attributes(),
                                      arguments, environ);
    ::close(ends[1]);
    // posix_spawn returns the error number itself, so errno is not consulted here.
    if (failure != 0) {
        ::close(ends[0]);
        reason = m_program + ": " + std::strerror(failure);
        return false;
    }
    // The members are set only once the spawn has succeeded; a failed Start leaves m_child at -1,
    // which Ask reads as no worker.
    m_child = child;
    m_owner = ::getpid();
    m_socket = ends[0];
    m_unread.clear();
    return true;
}

void InchiWorker::Stop() {
    // A worker inherited through a fork is its parent's: the copy of its socket is dropped only.
    if (m_child > 0 && m_owner == ::getpid()) {
        Reap(m_child);
    }
    if (m_socket >= 0) {
        ::close(m_socket);
    }
    m_child = -1;
    m_socket = -1;
    m_unread.clear();
}

WorkerAnswer InchiWorker::AskRunning(std::string_view request, const WorkerLimits& limits,
                                     bool& delivered) {
    WorkerAnswer answer;
    // One deadline covers both sending and receiving.
    const Clock::time_point deadline = Clock::now() + limits.time;
    delivered = SendAll(m_socket, FramedMessage(request), deadline);
    if (!delivered) {
        // SendAll gives one false for two causes; time still left means that the worker stopped
        // taking bytes.
        answer.outcome =
            MillisecondsUntil(deadline) > 0 ? WorkerOutcome::kDied : WorkerOutcome::kTimedOut;
        return answer;
    }
    char buffer[16384];
    for (;;) {
        // The buffer is tried before waiting, since bytes already received would not make the
        // socket readable again.
        switch (TakeFrame(m_unread, limits.maxBytes, answer.bytes)) {
            case FrameState::kComplete:
                answer.outcome = WorkerOutcome::kAnswered;
                return answer;
            case FrameState::kMalformed:
                answer.outcome = m_unread.find('\n') != std::string::npos ? WorkerOutcome::kTooLong
                                                                          : WorkerOutcome::kDied;
                return answer;
            case FrameState::kIncomplete:
                break;
        }
        if (!WaitFor(m_socket, POLLIN, deadline)) {
            answer.outcome = WorkerOutcome::kTimedOut;
            return answer;
        }
        const ssize_t got = ::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            continue;
        }
        // 0 is the end of the stream: the worker closed its end before the answer was complete.
        if (got <= 0) {
            answer.outcome = WorkerOutcome::kDied;
            return answer;
        }
        m_unread.append(buffer, static_cast<std::size_t>(got));
    }
}

WorkerAnswer InchiWorker::Ask(std::string_view request, const WorkerLimits& limits) {
    WorkerAnswer answer;
    if (request.size() > limits.maxBytes) {
        answer.outcome = WorkerOutcome::kTooLong;
        return answer;
    }
    if (m_child > 0 && m_owner != ::getpid()) {
        Stop();
    }
    // A worker that ended between requests (killed from outside) cannot take the request: a new
    // one is started, once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_child < 0 && !Start(answer.reason)) {
            answer.outcome = WorkerOutcome::kNoProcess;
            return answer;
        }
        bool delivered = false;
        answer = AskRunning(request, limits, delivered);
        if (answer.outcome == WorkerOutcome::kAnswered) {
            return answer;
        }
        Stop();
        // Only a request that was not fully sent to a dead worker is tried again; one that was
        // delivered may itself have caused the crash. Each try has its own deadline, so two can
        // together take longer than limits.time.
        if (delivered || answer.outcome != WorkerOutcome::kDied) {
            break;
        }
    }
    answer.bytes.clear();
    return answer;
}

std::string InchiWorkerProgram() {
    const char* const chosen = std::getenv("MOLSTRUCT_INCHI_WORKER");
    if (chosen != nullptr && *chosen != '\0') {
        return chosen;
    }
    Dl_info info{};
    // The address of this very function leads to the library or program file it was loaded from.
    if (::dladdr(reinterpret_cast<const void*>(&InchiWorkerProgram), &info) == 0 ||
        info.dli_fname == nullptr) {
        return MOLSTRUCT_INCHI_WORKER_PATH;
    }
    std::error_code error;
    // Symbolic links are resolved first, so a linked library finds the worker beside the real
    // file; if that fails, the path is used as the loader gave it.
    const std::filesystem::path self = std::filesystem::canonical(info.dli_fname, error);
    const std::filesystem::path folder =
        error ? std::filesystem::path(info.dli_fname).parent_path() : self.parent_path();
    return (folder / MOLSTRUCT_INCHI_WORKER_PATH).string();
}

}  // namespace molstruct::io
