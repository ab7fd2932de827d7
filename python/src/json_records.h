#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace molstruct::python {

// The records of JSON lines, one object a line, as a list of dicts with tuples for the JSON
// arrays (untracked by the collector where they hold no containers), read with the cyclic
// collector paused (the records' many small containers would set it off again and again; no
// Python code runs meanwhile, as the GIL is held).
pybind11::list RecordsOfJsonLines(const std::string& lines);

}  // namespace molstruct::python
