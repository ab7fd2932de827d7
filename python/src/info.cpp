// molstruct.info: the library's run over files on its threads, its JSON lines handed to Python
// batch after batch in input order.
#include <pybind11/stl.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "bindings.h"
#include "json_records.h"
#include "molstruct/io/info_run.h"
#include "ring_budget.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

// The run's outcome as the command line's exit status says it.
enum InfoStatus : int {
    kInfoSuccess = 0,
    kInfoNotMolfile = 1,  // a record was not a molfile
    kInfoFailure = 2,     // an input could not be read
};

int StatusOf(const io::InfoRunResult& result) {
    if (result.failed || result.stopped) {
        return kInfoFailure;
    }
    return result.invalid > 0 ? kInfoNotMolfile : kInfoSuccess;
}

// What the run hands over, in the order it was written: JSON lines, or message lines.
struct InfoChunk {
    bool records = true;
    std::string text;
};

// Chunks passed from the run's thread to Python; the run waits while too many are held, and
// stops (its writes fail) once Python has let go of the iterator.
class ChunkQueue {
  public:
    static constexpr std::size_t kMaxChunks = 64;

    bool Push(bool records, std::string_view text) {
        std::unique_lock lock(m_mutex);
        m_space.wait(lock, [this] { return m_chunks.size() < kMaxChunks || m_cancelled; });
        if (m_cancelled) {
            return false;
        }
        m_chunks.push_back({records, std::string(text)});
        m_ready.notify_one();
        return true;
    }

    // The next chunk; false once the run has ended and every chunk was taken.
    bool Pop(InfoChunk& chunk) {
        std::unique_lock lock(m_mutex);
        m_ready.wait(lock, [this] { return !m_chunks.empty() || m_finished; });
        if (m_chunks.empty()) {
            return false;
        }
        chunk = std::move(m_chunks.front());
        m_chunks.pop_front();
        m_space.notify_one();
        return true;
    }

    void Finish(int status) {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
        m_status = status;
        m_ready.notify_all();
    }

    void Cancel() {
        const std::lock_guard lock(m_mutex);
        m_cancelled = true;
        m_space.notify_all();
    }

    int Status() {
        const std::lock_guard lock(m_mutex);
        return m_status;
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_space;
    std::deque<InfoChunk> m_chunks;
    bool m_finished = false;
    bool m_cancelled = false;
    int m_status = kInfoSuccess;
};

class InfoIterator {
  public:
    InfoIterator(io::InfoRunOptions options, std::optional<std::int64_t> ringBudget)
        : m_ringBudget(ringBudget),
          m_sinks{[this](std::string_view bytes) { return m_queue.Push(true, bytes); },
                  [this](std::string_view lines) { m_queue.Push(false, lines); },
                  {}} {
        m_thread = std::thread([this, options = std::move(options)]() mutable {
            m_queue.Finish(StatusOf(io::InspectFiles(std::move(options), m_sinks)));
        });
    }

    ~InfoIterator() {
        m_queue.Cancel();
        const py::gil_scoped_release released;
        m_thread.join();
    }

    InfoIterator(const InfoIterator&) = delete;
    InfoIterator& operator=(const InfoIterator&) = delete;

    // (True, list of the records' dicts) or (False, message lines as str).
    py::tuple Next() {
        InfoChunk chunk;
        bool more = false;
        {
            const py::gil_scoped_release released;
            more = m_queue.Pop(chunk);
        }
        if (!more) {
            throw py::stop_iteration();
        }
        if (chunk.records) {
            return py::make_tuple(true, RecordsOfJsonLines(chunk.text));
        }
        return py::make_tuple(false, py::str(chunk.text));
    }

    // The command line's exit status, once the iteration has ended: 0, 1 when records were
    // not molfiles, 2 when an input could not be read (InfoStatus).
    int Status() { return m_queue.Status(); }

  private:
    RingBudgetScope m_ringBudget;  // held while the run lasts
    ChunkQueue m_queue;
    io::InfoRunSinks m_sinks;
    std::thread m_thread;  // last: it uses the members above
};

io::InfoRunOptions MakeInfoOptions(std::vector<std::string> files, bool rings, bool data,
                                   bool extended, bool hostValues, int jobs,
                                   std::optional<std::int64_t> ringBudget) {
    if (jobs < 1 || jobs > 1024) {
        throw py::value_error("jobs must be 1 to 1024");
    }
    io::InfoRunOptions options;
    options.format = io::RecordFormat::kJsonLine;
    options.inspect = {rings, false, data, extended, hostValues};
    options.jobs = jobs;
    options.files = std::move(files);
    // As `info --ring-budget`: the budget of the host's ring walk and of the perception.
    options.perceptionBudget = ringBudget;
    return options;
}

}  // namespace

void RegisterInfo(py::module_& module) {
    py::class_<InfoIterator>(module, "_InfoRun")
        .def(py::init([](std::vector<std::string> files, bool rings, bool data, bool extended,
                         bool hostValues, int jobs, std::optional<std::int64_t> ringBudget) {
                 return std::make_unique<InfoIterator>(
                     MakeInfoOptions(std::move(files), rings, data, extended, hostValues, jobs,
                                     ringBudget),
                     ringBudget);
             }),
             py::arg("files"), py::arg("rings"), py::arg("data"), py::arg("extended"),
             py::arg("host_values"), py::arg("jobs"), py::arg("ring_budget") = py::none())
        .def("__iter__", [](py::object self) { return self; })
        .def("__next__", &InfoIterator::Next)
        .def_property_readonly("status", &InfoIterator::Status);
    module.attr("EXIT_FAILURE") = static_cast<int>(kInfoFailure);
}

}  // namespace molstruct::python
