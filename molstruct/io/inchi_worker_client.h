#pragma once
// The InChI worker: a process of its own that calls the InChI library, so that a crash or hang
// of the library ends only that process. Internal.
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace molstruct::io {

enum class WorkerOutcome {
    kAnswered,   // the worker answered
    kDied,       // the worker ended (a crash) or wrote no well-formed answer
    kTimedOut,   // the worker gave no answer in time
    kTooLong,    // the request or the answer was longer than allowed
    kNoProcess,  // the worker could not be started
};

struct WorkerAnswer {
    WorkerOutcome outcome = WorkerOutcome::kNoProcess;
    std::string bytes;   // the answer, when there is one
    std::string reason;  // why the worker could not be started
};

struct WorkerLimits {
    std::size_t maxBytes = 0;  // of the request and of the answer
    std::chrono::milliseconds time{0};
};

// One worker process, started at the first request and again after it failed one. Not for use
// from several threads at once.
class InchiWorker {
  public:
    explicit InchiWorker(std::string program);
    InchiWorker(const InchiWorker&) = delete;
    InchiWorker& operator=(const InchiWorker&) = delete;
    ~InchiWorker();

    // Sends the request and waits for its answer. After any outcome but kAnswered the worker is
    // ended, and the next request starts a new one.
    WorkerAnswer Ask(std::string_view request, const WorkerLimits& limits);

  private:
    bool Start(std::string& reason);
    void Stop();
    WorkerAnswer AskRunning(std::string_view request, const WorkerLimits& limits, bool& delivered);

    std::string m_program;
    pid_t m_child = -1;
    pid_t m_owner = -1;  // the process that started the worker
    int m_socket = -1;   // both the worker's standard input and its standard output
    std::string m_unread;
};

// Where the worker program is: $MOLSTRUCT_INCHI_WORKER when set, else its place under the folder
// of the file that holds this library.
std::string InchiWorkerProgram();

}  // namespace molstruct::io
