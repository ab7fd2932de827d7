#pragma once

#include <pybind11/pybind11.h>

#include <stdexcept>

namespace molstruct::python {

// A text that is not a molfile; Python's molstruct.MolfileError, a ValueError.
class MolfileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

void RegisterErrors(pybind11::module_& module);

}  // namespace molstruct::python
