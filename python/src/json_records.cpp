#include "json_records.h"

#include <string_view>

#include "json_values.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

class CollectorPause {
  public:
    CollectorPause() : m_collecting(PyGC_Disable() != 0) {}
    ~CollectorPause() {
        if (m_collecting) {
            PyGC_Enable();
        }
    }
    CollectorPause(const CollectorPause&) = delete;
    CollectorPause& operator=(const CollectorPause&) = delete;

  private:
    bool m_collecting;
};

}  // namespace

py::list RecordsOfJsonLines(const std::string& lines) {
    JsonValueReader reader;
    std::string_view text = lines;
    const CollectorPause paused;
    py::list records;
    for (;;) {
        while (!text.empty() && text.front() == '\n') {
            text.remove_prefix(1);
        }
        if (text.empty()) {
            return records;
        }
        records.append(reader.Read(text));
    }
}

}  // namespace molstruct::python
