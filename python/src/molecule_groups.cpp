// Methods, functional groups, atom selection and user numbers.
#include <pybind11/stl.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "group_snapshots.h"
#include "molecule.h"
#include "text.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

// Writes the color as #rrggbb in lowercase hex, two digits to a channel: red 255, green 128, blue
// 0 gives #ff8000. The 8 bytes of the buffer are exactly the # sign, six digits and the
// terminating null.
std::string ColorText(COLORREF color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(color), GetGValue(color),
                  GetBValue(color));
    return text;
}

// Walks the methods by position but reports their ids, which are what the calls taking a method
// expect; the two need not agree. The names are copied into std::wstring, so the list stays valid
// after the lock is released and can be turned into Python strings then.
std::vector<std::pair<int, std::wstring>> MethodsOf(CMolecule& molecule) {
    std::vector<std::pair<int, std::wstring>> methods;
    for (int p = 0; p < molecule.GetNumMethods(); ++p) {
        methods.emplace_back(molecule.GetMethodIdAt(p), molecule.GetMethodNameAt(p).View());
    }
    return methods;
}

// Atom indices given from Python, checked against the molecule.
Array<int> AtomIndices(CMolecule& molecule, const std::vector<int>& atoms) {
    // The whole list is checked before a caller gets it, so one bad index means no atom is
    // changed. With 5 atoms, 0 to 4 pass, while 5 and -1 raise IndexError: negative indices do not
    // count from the end. Order and duplicates are kept, and an empty list gives an empty array.
    // Throwing here is allowed without the GIL, as py::index_error carries only a C++ string until
    // pybind11 translates it.
    Array<int> indices;
    for (const int atom : atoms) {
        if (atom < 0 || atom >= molecule.GetNumAtoms()) {
            throw py::index_error("atom index " + std::to_string(atom) + " outside 0 to " +
                                  std::to_string(molecule.GetNumAtoms() - 1));
        }
        indices.Add(atom);
    }
    return indices;
}

// Nests the type in the Molecule class, as Molecule.Group.
void RegisterGroupType(MoleculeClass& molecule) {
    py::class_<GroupSnapshot>(molecule, "Group")
        .def_property_readonly("name", [](const GroupSnapshot& g) { return ToPython(g.name); })
        .def_readonly("atoms", &GroupSnapshot::atoms, "0-based atom indices")
        .def_property_readonly("color",
                               [](const GroupSnapshot& g) -> py::object {
                                   // A group without a color reads as None here, whereas its repr
                                   // shows an empty string.
                                   if (!g.color) {
                                       return py::none();
                                   }
                                   return py::str(ColorText(*g.color));
                               })
        .def("__repr__", [](const GroupSnapshot& g) {
            return py::str("Group({!r}, atoms={}, color={!r})")
                .format(ToPython(g.name), g.atoms, g.color ? ColorText(*g.color) : std::string());
        });
}

}  // namespace

// Group is registered first, so that the type is known when groups() is bound and called. In the
// bindings below, names are converted to CString before WithMolecule releases the GIL, and results
// become Python objects after it has returned.
void RegisterMoleculeGroups(MoleculeClass& molecule) {
    RegisterGroupType(molecule);
    molecule
        .def(
            "add_method",
            [](PyMolecule& m, int id, const py::handle& name) {
                const CString text = FromPython(name);
                WithMolecule(m, [&](CMolecule& c) { c.AddNewMethod(id, text); });
            },
            py::arg("id"), py::arg("name"))
        .def_property_readonly(
            "methods", [](PyMolecule& m) { return WithMolecule(m, MethodsOf); },
            "(id, name) of each method")
        .def_property(
            "current_method",
            [](PyMolecule& m) {
                return WithMolecule(m, [](CMolecule& c) { return c.GetCurrentMethod(); });
            },
            [](PyMolecule& m, long method) {
                WithMolecule(m, [method](CMolecule& c) { c.SetCurrentMethod(method); });
            })
        .def(
            "create_group",
            [](PyMolecule& m, int method, const py::handle& name, const std::vector<int>& atoms) {
                const CString text = FromPython(name);
                WithMolecule(m, [&](CMolecule& c) {
                    // The indices are checked as an argument, so a bad one throws before the group
                    // is touched. Doing it inside the work means that the atom count checked
                    // against is that of the made molecule, under the same lock as the change.
                    c.SetAtomsForFuncGroup(method, text, AtomIndices(c, atoms));
                });
            },
            py::arg("method"), py::arg("name"), py::arg("atoms"))
        .def(
            "groups",
            [](PyMolecule& m, int method) {
                return WithMolecule(m, [method](CMolecule& c) { return GroupsOf(c, method); });
            },
            py::arg("method"))
        .def(
            "delete_selected_groups",
            [](PyMolecule& m) { WithMolecule(m, [](CMolecule& c) { c.DeleteSelectedGroup(); }); },
            "Removes every group of the current method whose atoms are all selected.")
        .def(
            "select_atoms",
            [](PyMolecule& m, const std::vector<int>& atoms, bool selected) {
                // As in create_group, all indices are checked before the selection changes. With
                // selected false the same call deselects the atoms.
                WithMolecule(
                    m, [&](CMolecule& c) { c.SetAtomSelection(AtomIndices(c, atoms), selected); });
            },
            py::arg("atoms"), py::arg("selected") = true)
        .def(
            "select_rect",
            [](PyMolecule& m, int left, int top, int right, int bottom) {
                WithMolecule(
                    m, [&](CMolecule& c) { c.SetSelectedRegion(CRect(left, top, right, bottom)); });
            },
            py::arg("left"), py::arg("top"), py::arg("right"), py::arg("bottom"),
            "Selects the atoms inside the rectangle, in the logical units of the last drawing in "
            "the classic style (the one the dialogs show).")
        .def("clear_selection",
             [](PyMolecule& m) {
                 WithMolecule(m, [](CMolecule& c) { c.ClearAllAtomSelections(); });
             })
        .def_property_readonly("selected_atoms",
                               [](PyMolecule& m) {
                                   return WithMolecule(m, [](CMolecule& c) {
                                       // Collected in atom order, so the indices are ascending and
                                       // 0-based: with atoms 0 and 3 selected, the list is [0, 3].
                                       std::vector<int> atoms;
                                       for (int i = 0; i < c.GetNumAtoms(); ++i) {
                                           if (c.GetAtomAt(i).IsSelected()) {
                                               atoms.push_back(i);
                                           }
                                       }
                                       return atoms;
                                   });
                               })
        .def(
            "set_user_number",
            [](PyMolecule& m, int atom, int number) {
                WithMolecule(m, [&](CMolecule& c) {
                    // Called only for its range check; the array it returns is dropped. Without it
                    // an index outside the molecule would reach GetAtomAt.
                    AtomIndices(c, {atom});
                    c.GetAtomAt(atom).SetUserNumber(number);
                });
            },
            py::arg("atom"), py::arg("number"))
        .def(
            "mol_to_user",
            [](PyMolecule& m, int number) {
                return WithMolecule(m, [number](CMolecule& c) {
                    // MolToUser writes its answer over its argument, so it needs a variable of its
                    // own: the captured number is const inside the lambda. Numbers here are
                    // 1-based, while set_user_number takes a 0-based index, so the atom at index 4
                    // there is molfile number 5 here.
                    int n = number;
                    c.MolToUser(n);
                    return n;
                });
            },
            py::arg("number"), "The user number of the atom of 1-based molfile number number.")
        .def(
            "user_to_mol",
            [](PyMolecule& m, int number) {
                return WithMolecule(m, [number](CMolecule& c) {
                    // The same in-place conversion the other way. Subtract 1 from the result to
                    // get the index that select_atoms or create_group takes.
                    int n = number;
                    c.UserToMol(n);
                    return n;
                });
            },
            py::arg("number"), "The 1-based molfile number of the atom of that user number.");
}

}  // namespace molstruct::python
