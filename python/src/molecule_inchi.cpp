// Molecules from InChI and their InChI and InChIKey.
#include <pybind11/pybind11.h>

#include <string>
#include <vector>

#include "molecule.h"
#include "molstruct/io/inchi_molecule.h"
#include "molstruct/io/text_encoding.h"
#include "text.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

// Reads the InChI into the molecule; ValueError with the library's message when it cannot.
void ReadInchiInto(PyMolecule& molecule, const py::handle& text, bool layout) {
    const std::string inchi(InputBytes(text));
    const io::SmilesLayout laidOut = layout ? io::SmilesLayout::kLaidOut : io::SmilesLayout::kNone;
    std::vector<std::string> warnings;
    const std::string problem = ReplacingMolecule(molecule, [&](CMolecule& m) {
        io::InchiMolfile read = io::MolfileOfInchi(inchi, {}, laidOut);
        if (!read.ok()) {
            return read.error;
        }
        m.ParseLines(io::DecodeInputText(read.molfile));
        warnings = std::move(read.warnings);
        return std::string();
    });
    if (!problem.empty()) {
        throw py::value_error(problem);
    }
    // The library's warnings go where the library's other messages go.
    const py::object logger = py::module_::import("logging").attr("getLogger")("molstruct");
    for (const std::string& warning : warnings) {
        logger.attr("warning")("InChI: " + warning);
    }
}

// The molecule's InChI, or ValueError with the library's reason it made none.
io::InchiResult InchiOfMolecule(PyMolecule& molecule) {
    io::InchiResult result = WithMolecule(molecule, [](CMolecule& m) { return io::InchiOf(m); });
    if (result.inchi.empty()) {
        throw py::value_error(result.error.empty() ? "the InChI library made no InChI"
                                                   : result.error);
    }
    return result;
}

}  // namespace

void RegisterMoleculeInchi(MoleculeClass& molecule) {
    molecule.def("_read_inchi", &ReadInchiInto, py::arg("text"), py::arg("layout") = true)
        .def(
            "to_inchi", [](PyMolecule& m) { return InchiOfMolecule(m).inchi; },
            "The standard InChI of the molecule; ValueError when the InChI library makes none.")
        .def(
            "to_inchikey", [](PyMolecule& m) { return InchiOfMolecule(m).key; },
            "The InChIKey of the molecule's standard InChI; ValueError when there is none.");
}

}  // namespace molstruct::python
