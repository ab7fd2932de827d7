#include "json_records.h"

#include <algorithm>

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

// The value with every list in it made a tuple; dicts are changed in place.
py::object Frozen(const py::handle& value) {
    if (PyList_CheckExact(value.ptr())) {
        const py::list list = py::reinterpret_borrow<py::list>(value);
        py::tuple tuple(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            tuple[i] = Frozen(list[i]);
        }
        return tuple;
    }
    if (PyDict_CheckExact(value.ptr())) {
        const py::dict dict = py::reinterpret_borrow<py::dict>(value);
        for (const auto& [key, item] : dict) {
            if (PyList_CheckExact(item.ptr()) || PyDict_CheckExact(item.ptr())) {
                dict[key] = Frozen(item);
            }
        }
    }
    return py::reinterpret_borrow<py::object>(value);
}

}  // namespace

py::list RecordsOfJsonLines(std::string lines, bool tuples) {
    while (!lines.empty() && lines.back() == '\n') {
        lines.pop_back();
    }
    std::replace(lines.begin(), lines.end(), '\n', ',');  // JSON text holds no raw newline
    lines.insert(lines.begin(), '[');
    lines.push_back(']');
    const py::object loads = py::module_::import("json").attr("loads");
    const py::bytes array(lines);
    const CollectorPause paused;
    py::list records = loads(array);
    if (tuples) {
        for (const py::handle record : records) {
            Frozen(record);
        }
    }
    return records;
}

}  // namespace molstruct::python
