#pragma once

#include <pybind11/pybind11.h>

namespace molstruct::python {

// The parts of the module _molstruct beside the molecule (molecule.h), one subject each.
void RegisterRecords(pybind11::module_& module);
// The records of SMILES files; after RegisterRecords, whose Record they give.
void RegisterSmilesRecords(pybind11::module_& module);
void RegisterInfo(pybind11::module_& module);
void RegisterBlocks(pybind11::module_& module);
// Patterns: Molecule.has_match and matches, the SD record text of write_sdf.
void RegisterSearch(pybind11::module_& module);
// Sends the library's messages to Python's logger "molstruct".
void InstallLoggingBridge(pybind11::module_& module);

// Raises OSError for the errno value error and the file name.
[[noreturn]] void RaiseOsError(int error, const std::string& file);

}  // namespace molstruct::python
