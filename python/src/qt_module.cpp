// The extension module molstruct._molstruct_qt: the dialogs and PNG pictures, through Qt. The
// library's messages go on to Python's logging; only a running dialog shows them in message boxes.
#include <pybind11/pybind11.h>

#include "qt_bindings.h"

PYBIND11_MODULE(_molstruct_qt, module) {
    // The molecule type comes from the core module.
    pybind11::module_::import("molstruct._molstruct").attr("_install_logging_bridge")();
    module.doc() = "molstruct's dialogs and PNG pictures, through Qt.";
    molstruct::python::RegisterDialogs(module);
    molstruct::python::RegisterPng(module);
}
