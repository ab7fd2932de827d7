/*
 * Carries text between Python and the library: outwards as UTF-8, inwards as bytes that one
 * decoder reads, whether they came from a str or a bytes object.
 */
#include "text.h"

#include "molstruct/io/text_encoding.h"

namespace py = pybind11;

namespace molstruct::python {

py::str ToPython(std::wstring_view text) {
    const std::string utf8 = io::ToUtf8(text);
    return py::str(utf8.data(), utf8.size());
}

py::str ToPython(const CString& text) {
    return ToPython(text.View());
}

std::string_view InputBytes(const py::handle& text) {
    if (py::isinstance<py::bytes>(text)) {
        return text.cast<std::string_view>();
    }
    if (!py::isinstance<py::str>(text)) {
        throw py::type_error(std::string("expected str or bytes, not ") +
                             std::string(py::str(py::type::handle_of(text).attr("__name__"))));
    }
    Py_ssize_t size = 0;
    // The explicit size keeps text after an embedded NUL. Null means the str has no UTF-8 form, as
    // with a lone surrogate, and Python's own error is passed on.
    const char* const utf8 = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (utf8 == nullptr) {
        throw py::error_already_set();
    }
    return std::string_view(utf8, static_cast<std::size_t>(size));
}

CString FromPython(const py::handle& text) {
    return io::DecodeInputText(InputBytes(text));
}

}  // namespace molstruct::python
