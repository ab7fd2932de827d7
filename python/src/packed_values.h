#pragma once

#include <pybind11/pybind11.h>

namespace molstruct::python {

// The values of a one-dimensional object array packed into bytes and back, for handing record
// columns between processes: None, booleans, integers of 64 bits, floats, strings (each distinct
// one once) and tuples and dicts of these, nested up to kMaxPackedDepth. Faster to read back
// than a pickle of the same objects, and read with the cyclic collector paused.

inline constexpr int kMaxPackedDepth = 32;

// The packed values, or None when one of them is of another kind (a list, a subclass, a
// string that is not valid UTF-8, a larger integer) or nested deeper.
pybind11::object PackValues(const pybind11::handle& array);

// An object array of the count values that data packs; ValueError where data is not such a
// packing.
pybind11::object UnpackValues(const pybind11::buffer& data, Py_ssize_t count);

void RegisterPackedValues(pybind11::module_& module);

}  // namespace molstruct::python
