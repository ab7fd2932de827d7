#pragma once
#include <pybind11/pybind11.h>

#include <memory>
#include <string>

#include "molstruct/io/input_file.h"

namespace molstruct::python {

// One record as read_sdf and read_smiles give it.
struct SdRecordResult {
    int number = 0;
    pybind11::object name;
    pybind11::object molecule;      // None when the record is not a molfile
    pybind11::object error;         // the reason, or None
    pybind11::object data;          // dict of the data items, or None when they were not read
    pybind11::tuple problems;       // what the command line reports about the record, in its words
    pybind11::tuple warnings;       // what is unusual in its molfile but still read
    pybind11::tuple groups;         // the groups its MOLSTRUCT_GROUPS item holds, as dicts
    pybind11::tuple groupProblems;  // what of its MOLSTRUCT_ items could not be read
};

// The input at path, opened with the GIL released; OSError when it cannot be.
std::unique_ptr<io::InputFile> OpenPath(const std::string& path);

}  // namespace molstruct::python
