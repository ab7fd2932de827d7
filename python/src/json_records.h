#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace molstruct::python {

// The records of JSON lines, one object a line, as a list of dicts: parsed by Python's json
// module as one array with the cyclic collector paused (the records' many small lists would set
// it off again and again; no Python code runs meanwhile, as the GIL is held). With tuples, each
// JSON array becomes a tuple, which the collector stops tracking once it has seen it.
pybind11::list RecordsOfJsonLines(std::string lines, bool tuples);

}  // namespace molstruct::python
