#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "molstruct/io/record_info.h"
#include "molstruct/platform/cstring.h"

namespace molstruct::python {

// A column of texts gathered as UTF-8 while the GIL is released, some of them missing (None).
class TextColumn {
  public:
    void Add(std::wstring_view text);
    void AddMissing();
    std::size_t size() const { return m_ends.size(); }

    // An object array of the texts as str, one object for each distinct text; needs the GIL.
    pybind11::object ToArray() const;

  private:
    std::string m_bytes;
    std::vector<std::size_t> m_ends;  // where each text ends in m_bytes
    std::vector<bool> m_missing;
};

// The scalar columns of a frame of records (record, name, valid, atoms, bonds, formula, weight)
// and the texts of chosen SD fields, gathered record by record into arrays without making a
// Python object per record; an invalid record's formula is None and its weight NaN.
class FrameColumns {
  public:
    explicit FrameColumns(std::vector<CString> fields)
        : m_fields(std::move(fields)), m_fieldValues(m_fields.size()) {}

    // Adds a record; needs no GIL.
    void Add(const io::RecordInfo& info);

    // The scalar columns by name (numpy arrays of int64, bool and float64, object arrays of
    // str and None) and a list of the fields' columns in the order of the fields; needs the GIL.
    pybind11::tuple ToPython() const;

  private:
    std::vector<std::int64_t> m_record;
    std::vector<std::int64_t> m_atoms;
    std::vector<std::int64_t> m_bonds;
    std::vector<bool> m_valid;
    std::vector<double> m_weight;
    TextColumn m_name;
    TextColumn m_formula;
    std::vector<CString> m_fields;
    std::vector<TextColumn> m_fieldValues;  // one column per field
};

}  // namespace molstruct::python
