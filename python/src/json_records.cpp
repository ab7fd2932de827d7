#include "json_records.h"

#include <string_view>

#include "collector.h"
#include "json_values.h"

namespace py = pybind11;

namespace molstruct::python {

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
