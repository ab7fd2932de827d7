// The chemistry that the library perceives beyond the molfile: smallest rings, aromaticity,
// functional groups, the exact mass and the net charge.
#include <pybind11/stl.h>

#include <vector>

#include "molecule.h"
#include "molstruct/chemistry/aromaticity.h"
#include "molstruct/chemistry/composition.h"
#include "molstruct/chemistry/smallest_rings.h"
#include "molstruct/groups/detected_groups.h"
#include "molstruct/groups/functional_group_finder.h"
#include "molstruct/groups/molecule_perceiver.h"
#include "molstruct/io/record_info.h"
#include "text.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

// Turns the flag per atom into a list of indices: position i in the flags is the 0-based atom
// index, so the result is ascending and flags {0, 1, 1, 0} give {1, 2}. With no atom flagged the
// list is empty. It is handed to WithMolecule as the work, so it runs without the GIL and may
// build only C++ values.
std::vector<int> AromaticAtoms(CMolecule& molecule) {
    const AromaticityFlags flags = PerceiveAromaticity(molecule);
    std::vector<int> atoms;
    for (std::size_t i = 0; i < flags.atoms.size(); ++i) {
        if (flags.atoms[i]) {
            atoms.push_back(static_cast<int>(i));
        }
    }
    return atoms;
}

// The type and name pass through ToPython on each read, so these getters run with the GIL held,
// unlike the perception that finds the groups.
void RegisterFunctionalGroup(py::module_& module) {
    py::class_<FunctionalGroup>(module, "FunctionalGroup")
        .def_readonly("atoms", &FunctionalGroup::atoms, "0-based atom indices, ascending")
        .def_readonly("environment", &FunctionalGroup::environment,
                      "the unmarked carbons bonded to the atoms, 0-based")
        .def_property_readonly("type", [](const FunctionalGroup& g) { return ToPython(g.type); })
        .def_property_readonly("name", [](const FunctionalGroup& g) { return ToPython(g.name); })
        .def("__repr__", [](const FunctionalGroup& g) {
            // Python's own format does the quoting: {!r} takes the repr of the name and type, so
            // quotes or odd characters in them come out escaped.
            return py::str("FunctionalGroup(name={!r}, type={!r}, atoms={})")
                .format(ToPython(g.name), ToPython(g.type), g.atoms);
        });
}

}  // namespace

// Each binding has the same shape: the work computes a C++ value inside WithMolecule, and pybind11
// converts it after WithMolecule has returned, when the lock is released and the GIL held again.
// Nothing is stored by the bindings, so each read of a property asks the library anew.
void RegisterMoleculeChemistry(MoleculeClass& molecule) {
    molecule
        .def(
            "smallest_rings",
            [](PyMolecule& m, bool symmetrized) {
                return WithMolecule(
                    m, [symmetrized](CMolecule& c) { return GetSmallestRings(c, symmetrized); });
            },
            py::arg("symmetrized") = false,
            "The smallest set of smallest rings (0-based atom indices); symmetrized adds the "
            "rings of the same size that the choice of a set leaves out.")
        .def_property_readonly("aromatic_atoms",
                               [](PyMolecule& m) { return WithMolecule(m, AromaticAtoms); })
        .def_property_readonly("functional_groups",
                               [](PyMolecule& m) {
                                   return WithMolecule(
                                       m, [](CMolecule& c) { return DetectFunctionalGroups(c); });
                               })
        .def_property_readonly(
            "perception_stopped",
            [](PyMolecule& m) -> py::object {
                // Only the stage leaves the locked call. The None or str is made from it
                // afterwards, because Python objects must not be created while the GIL is
                // released.
                const PerceptionStage stage = WithMolecule(
                    m, [](CMolecule& c) { return PerceiveMolecule(c).status.stopped; });
                if (stage == PerceptionStage::kNone) {
                    return py::none();
                }
                return py::str(PerceptionStageName(stage));
            },
            "None when the smallest rings, aromaticity and functional groups were perceived "
            "within the work budget; otherwise the stage that ran out of it (\"smallest rings\", "
            "\"aromaticity\" or \"functional groups\"), whose values and those after it are "
            "incomplete.")
        .def_property_readonly(
            "exact_mass",
            [](PyMolecule& m) { return io::RoundedMass(WithMolecule(m, GetExactMass)); },
            "The monoisotopic mass in u, the electrons' mass taken off for each positive charge "
            "(added for each negative one), rounded to 4 decimals.")
        .def_property_readonly("net_charge",
                               [](PyMolecule& m) {
                                   return WithMolecule(
                                       m, [](CMolecule& c) { return GetNetCharge(c); });
                               })
        .def(
            "fill_method_with_detected_groups",
            [](PyMolecule& m, int method, const py::handle& name) {
                // Converted before WithMolecule, since reading a Python object needs the GIL. The
                // work may capture it by reference because WithMolecule runs the work before it
                // returns.
                const CString methodName = FromPython(name);
                return WithMolecule(m, [&](CMolecule& c) {
                    return FillMethodWithDetectedGroups(c, method, methodName);
                });
            },
            py::arg("method"), py::arg("method_name") = "Detected",
            "Adds the detected functional groups to the method (registered under method_name "
            "when it is new) and returns them.");
}

// Puts FunctionalGroup on the module itself, not inside the Molecule class as Group is. It has to
// be registered before a call returns detected groups, or pybind11 has no Python type to convert
// them to.
void RegisterChemistryTypes(py::module_& module) {
    RegisterFunctionalGroup(module);
}

}  // namespace molstruct::python
