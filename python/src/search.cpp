// Patterns for Python: a compiled SMARTS pattern, Molecule.has_match and Molecule.matches, and
// the SD record text that molstruct.write_sdf writes.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstddef>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "bindings.h"
#include "molecule.h"
#include "molstruct/io/sd_writer.h"
#include "molstruct/io/text_encoding.h"
#include "molstruct/search/molecule_view.h"
#include "molstruct/search/substructure_matcher.h"
#include "text.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

// The view is built inside the callback, over the CMolecule that WithMolecule hands in, and lives
// only for this one search.
bool HasMatch(PyMolecule& molecule, const SubstructureMatcher& pattern) {
    return WithMolecule(molecule, [&pattern](CMolecule& m) {
        const MoleculeView view(m);
        return pattern.HasMatch(view);
    });
}

// None leaves the limit at the default of MatchOptions, and 0 is accepted and passed on as a limit
// of 0. The Python argument is read completely before WithMolecule is called, so the callback
// works on plain C++ values only.
std::vector<AtomMatch> Matches(PyMolecule& molecule, const SubstructureMatcher& pattern,
                               bool unique, const py::object& maxMatches) {
    MatchOptions options;
    options.unique = unique;
    if (!maxMatches.is_none()) {
        const long long limit = maxMatches.cast<long long>();
        // The test must come before the cast to the unsigned type, where -1 would turn into the
        // largest size_t.
        if (limit < 0) {
            throw py::value_error("max_matches must be None or at least 0");
        }
        options.limit = static_cast<std::size_t>(limit);
    }
    return WithMolecule(molecule, [&pattern, options](CMolecule& m) {
        const MoleculeView view(m);
        return pattern.FindAll(view, options);
    });
}

// One SD record: the molfile text, then the data items in the order given.
py::bytes SdRecordText(const py::handle& molfile,
                       const std::vector<std::pair<py::object, py::object>>& items) {
    std::vector<io::DataItem> data;
    data.reserve(items.size());
    for (const auto& [name, value] : items) {
        // A value goes through Python's str() first, so the number 3.5 is written as "3.5". A name
        // gets no such conversion and must be str or bytes, else FromPython raises TypeError.
        data.push_back({FromPython(name), FromPython(py::str(value))});
    }
    // Decoding and encoding again makes the record UTF-8 whatever the molfile came as: bytes in
    // Windows-1252 leave here as UTF-8.
    const std::string text = io::ToUtf8(FromPython(molfile).View());
    std::string out;
    io::AppendSdRecord(text, data, out);  // std::invalid_argument: ValueError
    return py::bytes(out);
}

}  // namespace

// The module must already have its _Molecule class when this runs, since the two search methods
// are added to that existing class; without it the attribute lookup throws.
void RegisterSearch(py::module_& module) {
    py::class_<SubstructureMatcher>(module, "_Pattern")
        .def(py::init([](const std::string& smarts) { return SubstructureMatcher(smarts); }),
             py::arg("smarts"));
    auto molecule = py::reinterpret_borrow<MoleculeClass>(module.attr("_Molecule"));
    molecule.def("_has_match", &HasMatch, py::arg("pattern"))
        .def("_matches", &Matches, py::arg("pattern"), py::arg("unique"), py::arg("max_matches"));
    module.def("_sd_record_text", &SdRecordText, py::arg("molfile"), py::arg("items"));
}

}  // namespace molstruct::python
