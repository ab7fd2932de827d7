#pragma once

#include <pybind11/pybind11.h>

namespace molstruct::python {

// The parts of the module _molstruct_qt, which needs Qt and is imported only when they are used.
void RegisterDialogs(pybind11::module_& module);
void RegisterPng(pybind11::module_& module);

}  // namespace molstruct::python
