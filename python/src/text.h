#pragma once

#include <pybind11/pybind11.h>

#include <string>
#include <string_view>

#include "molstruct/platform/cstring.h"

namespace molstruct::python {

// The library's wide text as a Python str.
pybind11::str ToPython(const CString& text);
pybind11::str ToPython(std::wstring_view text);
inline pybind11::str ToPython(const std::wstring& text) {
    return ToPython(std::wstring_view(text));
}

// The bytes of a bytes object, or the UTF-8 of a str; held by the object. TypeError for others.
std::string_view InputBytes(const pybind11::handle& text);

// A str (or bytes, read as a file's bytes are: UTF-8, else Windows-1252) as the library's text.
CString FromPython(const pybind11::handle& text);

}  // namespace molstruct::python
