#include "errors.h"

namespace molstruct::python {

void RegisterErrors(pybind11::module_& module) {
    pybind11::register_exception<MolfileError>(module, "MolfileError", PyExc_ValueError);
}

}  // namespace molstruct::python
