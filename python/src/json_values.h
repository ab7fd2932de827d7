#pragma once

#include <pybind11/pybind11.h>

#include <string_view>

namespace molstruct::python {

// The JSON value that text starts with, as Python objects: objects as dicts, arrays as tuples,
// strings, integers, floats, booleans and None as Python's json module gives them.
// Moves text past the value; throws ValueError where the text is not JSON.
class JsonValueReader {
  public:
    pybind11::object Read(std::string_view& text);

  private:
    pybind11::object ReadArray(std::string_view& text);
    pybind11::object ReadObject(std::string_view& text);
    pybind11::object ReadString(std::string_view& text);
    pybind11::object ReadKey(std::string_view& text);
    pybind11::object ReadNumber(std::string_view& text);

    // Object keys seen before, so that every record shares its key strings.
    pybind11::dict m_keys;
};

}  // namespace molstruct::python
