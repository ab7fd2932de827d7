#include "frame_columns.h"

#include <pybind11/numpy.h>

#include <limits>
#include <unordered_map>

#include "molstruct/io/data_items.h"
#include "molstruct/io/text_encoding.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

// Text as UTF-8, lone surrogates too, read back as Python's "surrogatepass" does: the strings
// that the records' JSON gives.
py::object Decoded(std::string_view utf8) {
    PyObject* const text =
        PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), "surrogatepass");
    if (text == nullptr) {
        throw py::error_already_set();
    }
    return py::reinterpret_steal<py::object>(text);
}

template <typename T>
py::array_t<T> NumberArray(const std::vector<T>& values) {
    return py::array_t<T>(static_cast<py::ssize_t>(values.size()), values.data());
}

py::array_t<bool> BoolArray(const std::vector<bool>& values) {
    py::array_t<bool> array(static_cast<py::ssize_t>(values.size()));
    bool* const out = array.mutable_data();
    for (std::size_t i = 0; i < values.size(); ++i) {
        out[i] = values[i];
    }
    return array;
}

}  // namespace

void TextColumn::Add(std::wstring_view text) {
    io::AppendUtf8(m_bytes, text);
    m_ends.push_back(m_bytes.size());
    m_missing.push_back(false);
}

void TextColumn::AddMissing() {
    m_ends.push_back(m_bytes.size());
    m_missing.push_back(true);
}

py::object TextColumn::ToArray() const {
    const py::array values = py::module_::import("numpy").attr("empty")(size(), "O");
    auto* const slots = static_cast<PyObject**>(values.request(true).ptr);
    std::unordered_map<std::string_view, py::object> made;
    std::size_t start = 0;
    for (std::size_t i = 0; i < size(); ++i) {
        const std::string_view text(m_bytes.data() + start, m_ends[i] - start);
        start = m_ends[i];
        if (m_missing[i]) {
            continue;  // numpy's empty object array holds None
        }
        auto [found, added] = made.try_emplace(text);
        if (added) {
            found->second = Decoded(text);
        }
        PyObject* const empty = slots[i];
        slots[i] = found->second.inc_ref().ptr();
        Py_XDECREF(empty);
    }
    return values;
}

void FrameColumns::Add(const io::RecordInfo& info) {
    m_record.push_back(info.number);
    m_name.Add(info.name.View());
    m_valid.push_back(info.valid);
    m_atoms.push_back(info.atoms);
    m_bonds.push_back(info.bonds);
    if (info.valid) {
        m_formula.Add(info.formula.View());
        m_weight.push_back(info.weight);
    } else {
        m_formula.AddMissing();
        m_weight.push_back(std::numeric_limits<double>::quiet_NaN());
    }
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const CString* const value = io::FindDataItem(info.data, m_fields[i]);
        if (value != nullptr) {
            m_fieldValues[i].Add(value->View());
        } else {
            m_fieldValues[i].AddMissing();
        }
    }
}

py::tuple FrameColumns::ToPython() const {
    py::dict columns;
    columns["record"] = NumberArray(m_record);
    columns["name"] = m_name.ToArray();
    columns["valid"] = BoolArray(m_valid);
    columns["atoms"] = NumberArray(m_atoms);
    columns["bonds"] = NumberArray(m_bonds);
    columns["formula"] = m_formula.ToArray();
    columns["weight"] = NumberArray(m_weight);
    py::list fields;
    for (const TextColumn& values : m_fieldValues) {
        fields.append(values.ToArray());
    }
    return py::make_tuple(columns, fields);
}

}  // namespace molstruct::python
