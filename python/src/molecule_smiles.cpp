// Molecules from SMILES and their SMILES.
#include <pybind11/pybind11.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "molecule.h"
#include "molstruct/io/smiles_molecule.h"
#include "molstruct/io/smiles_reader.h"
#include "text.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

// Reads the SMILES into the molecule, whose molfile and layout are made when first used;
// ValueError with the reader's message when it cannot be read.
void ReadSmilesInto(PyMolecule& molecule, const py::handle& text, bool layout) {
    const std::string smiles(InputBytes(text));
    const io::SmilesLayout laidOut = layout ? io::SmilesLayout::kLaidOut : io::SmilesLayout::kNone;
    const std::string problem = ReplacingMolecule(molecule, [&](CMolecule&) {
        io::SmilesReadResult read = io::ReadSmiles(smiles);
        if (!read.ok()) {
            return read.error->message;
        }
        molecule.DeferTable(std::move(read.table), laidOut);
        return std::string();
    });
    if (!problem.empty()) {
        throw py::value_error(problem);
    }
}

std::string SmilesOfMolecule(PyMolecule& molecule, bool canonical) {
    return WithMolecule(molecule, [canonical](CMolecule& m) {
        return io::SmilesOf(m, canonical ? io::SmilesForm::kCanonical : io::SmilesForm::kAsDrawn);
    });
}

}  // namespace

void RegisterMoleculeSmiles(MoleculeClass& molecule) {
    molecule.def("_read_smiles", &ReadSmilesInto, py::arg("text"), py::arg("layout") = true)
        .def("to_smiles", &SmilesOfMolecule, py::arg("canonical") = true,
             "The SMILES of the molecule: canonical (the same for every atom order), or in its "
             "atom order.");
}

}  // namespace molstruct::python
