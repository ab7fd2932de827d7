#include "molecule.h"

#include <pybind11/stl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "errors.h"
#include "molstruct/chemistry/atom_fields.h"
#include "molstruct/chemistry/composition.h"
#include "molstruct/chemistry/implicit_hydrogens.h"
#include "molstruct/chemistry/smallest_rings.h"
#include "molstruct/io/input_kind.h"
#include "molstruct/io/record_info.h"
#include "molstruct/io/text_encoding.h"
#include "molstruct/model/molfile_validation.h"
#include "record_limits.h"
#include "ring_budget.h"
#include "text.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

// One atom as Python sees it: a snapshot, not a view of the molecule.
struct AtomSnapshot {
    std::wstring symbol;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    int charge = 0;
    int radical = 0;
    int hydrogens = 0;
    int userNumber = 0;
    bool selected = false;
};

struct BondSnapshot {
    int atom1 = 0;  // 0-based
    int atom2 = 0;
    int order = 0;
};

std::vector<AtomSnapshot> AtomsOf(CMolecule& molecule) {
    std::vector<AtomSnapshot> atoms;
    atoms.reserve(static_cast<std::size_t>(molecule.GetNumAtoms()));
    const std::vector<int> hydrogens = ImplicitHydrogenCounts(molecule);
    for (int i = 0; i < molecule.GetNumAtoms(); ++i) {
        const Atom& atom = molecule.GetAtomAt(i);
        atoms.push_back({std::wstring(atom.GetId().View()), atom.GetX(), atom.GetY(), AtomZ(atom),
                         AtomCharge(atom), AtomRadical(atom),
                         static_cast<short>(hydrogens[static_cast<std::size_t>(i)]),
                         atom.GetUserNumber(), atom.IsSelected()});
    }
    return atoms;
}

// The bond list holds the molfile's 1-based atom numbers.
std::vector<BondSnapshot> BondsOf(CMolecule& molecule) {
    std::vector<BondSnapshot> bonds;
    bonds.reserve(static_cast<std::size_t>(molecule.GetNumBonds()));
    for (int i = 0; i < molecule.GetNumBonds(); ++i) {
        const Bond& bond = molecule.GetBondAt(i);
        bonds.push_back({bond.GetAtom1() - 1, bond.GetAtom2() - 1, bond.GetOrder()});
    }
    return bonds;
}

// The rings of the walk (GetRings), in its order.
std::vector<std::vector<int>> HostRingsOf(CMolecule& molecule) {
    Hash<int, Array<int>> rings;
    molecule.GetRings(rings);
    std::vector<std::vector<int>> lists;
    lists.reserve(static_cast<std::size_t>(rings.GetCount()));
    for (int n = 0; n < rings.GetCount(); ++n) {
        const Array<int>& ring = rings.GetValueAt(n);
        std::vector<int>& atoms = lists.emplace_back();
        for (int k = 0; k < ring.GetSize(); ++k) {
            atoms.push_back(ring[k]);
        }
    }
    return lists;
}

using BondTableRow = std::tuple<long, long, std::wstring, std::wstring, long>;

std::vector<BondTableRow> BondTableOf(CMolecule& molecule) {
    Array<long> atom1;
    Array<long> atom2;
    Array<CString> symbol1;
    Array<CString> symbol2;
    Array<wchar_t> types;
    std::vector<BondTableRow> rows;
    if (!molecule.GetBondInfo(atom1, atom2, symbol1, symbol2, types)) {
        return rows;
    }
    for (int i = 0; i < atom1.GetSize(); ++i) {
        rows.emplace_back(atom1[i], atom2[i], std::wstring(symbol1[i].View()),
                          std::wstring(symbol2[i].View()), static_cast<long>(types[i]));
    }
    return rows;
}

// Why a text that left no atoms is not a molfile.
std::string NotMolfileReason(const CString& text) {
    return io::NotMolfileText(io::RecognizeInput(io::ToUtf8(text.View())));
}

// The first error that ValidateMolfile finds in the text; empty when it finds none.
std::string FirstMolfileError(const CString& text) {
    for (const MolfileProblem& problem : ValidateMolfile(text.View())) {
        if (problem.severity == MolfileProblem::Severity::kError) {
            return io::ToUtf8(problem.message.View());
        }
    }
    return std::string();
}

void ReadMolfile(PyMolecule& molecule, const py::handle& text) {
    const std::string_view bytes = InputBytes(text);
    if (bytes.size() > io::SdReader::kMaxMolfileBytes) {
        throw MolfileError(kOversizedMolfile);
    }
    CString molfile = io::DecodeInputText(bytes);
    const auto [read, problem] = ReplacingMolecule(molecule, [&molfile](CMolecule& m) {
        m.ParseLines(molfile);
        return std::pair(m.GetNumAtoms() > 0, FirstMolfileError(molfile));
    });
    if (!read) {
        throw MolfileError(NotMolfileReason(molfile));
    }
    if (!problem.empty()) {
        throw MolfileError(problem);
    }
}

void ReadCompressed(PyMolecule& molecule, const py::handle& text) {
    const CString compressed = FromPython(text);
    const bool read = ReplacingMolecule(molecule, [&compressed](CMolecule& m) {
        m.ParseCompressedString(compressed);
        return m.GetNumAtoms() > 0;
    });
    if (!read) {
        throw MolfileError("not a compressed molfile, or one that holds no molfile");
    }
}

void RegisterSnapshots(py::module_& module) {
    py::class_<AtomSnapshot>(module, "Atom")
        .def_property_readonly("symbol", [](const AtomSnapshot& a) { return ToPython(a.symbol); })
        .def_readonly("x", &AtomSnapshot::x)
        .def_readonly("y", &AtomSnapshot::y)
        .def_readonly("z", &AtomSnapshot::z)
        .def_readonly("charge", &AtomSnapshot::charge)
        .def_readonly("radical", &AtomSnapshot::radical)
        .def_readonly("hydrogens", &AtomSnapshot::hydrogens)
        .def_readonly("user_number", &AtomSnapshot::userNumber)
        .def_readonly("selected", &AtomSnapshot::selected)
        .def("__repr__", [](const AtomSnapshot& a) {
            return py::str("Atom({!r}, x={}, y={}, z={}, charge={}, hydrogens={})")
                .format(ToPython(a.symbol), a.x, a.y, a.z, a.charge, a.hydrogens);
        });
    py::class_<BondSnapshot>(module, "Bond")
        .def_property_readonly("atoms",
                               [](const BondSnapshot& b) { return std::pair(b.atom1, b.atom2); })
        .def_readonly("order", &BondSnapshot::order)
        .def("__repr__", [](const BondSnapshot& b) {
            return py::str("Bond(({}, {}), order={})").format(b.atom1, b.atom2, b.order);
        });
}

// A value of the molecule's composition: of its deferred table while it has one (no molecule is
// made for it), else of the molecule.
template <typename Value>
Value CompositionValue(PyMolecule& molecule, Value MolecularComposition::*ofTable,
                       Value (*ofMolecule)(CMolecule&)) {
    const py::gil_scoped_release released;
    const std::lock_guard lock(molecule.Lock());
    if (const MolecularComposition* deferred = molecule.DeferredComposition()) {
        return (*deferred).*ofTable;
    }
    return ofMolecule(molecule);
}

}  // namespace

void PyMoleculeHook::getFunctionalGroups(int method, Array<CString>& names, bool showAll) {
    const py::gil_scoped_acquire acquired;
    const py::function override =
        py::get_override(static_cast<const PyMolecule*>(this), "get_functional_groups");
    if (!override) {
        LibraryGroupNames(method, names, showAll);
        return;
    }
    const py::object supplied = override(method, showAll);
    for (const py::handle name : supplied) {
        names.Add(FromPython(name));
    }
}

void RegisterMolecule(py::module_& module) {
    RegisterSnapshots(module);
    MoleculeClass molecule(module, "_Molecule");
    molecule.def(py::init<>())
        .def("_read_molfile", &ReadMolfile, py::arg("text"))
        .def("_read_compressed", &ReadCompressed, py::arg("text"))
        .def("_copy",
             [](PyMolecule& m, const PyMolecule& other) {
                 const py::gil_scoped_release released;
                 m.CopyFrom(other);
             })
        .def_property_readonly(
            "molfile",
            [](PyMolecule& m) {
                return ToPython(WithMolecule(m, [](CMolecule& c) { return c.GetMolfileString(); }));
            })
        .def("to_compressed",
             [](PyMolecule& m) {
                 return ToPython(
                     WithMolecule(m, [](CMolecule& c) { return c.GetCompressedMolfileString(); }));
             })
        .def_property_readonly("formula",
                               [](PyMolecule& m) {
                                   return ToPython(CompositionValue(
                                       m, &MolecularComposition::formulaHill, GetHillFormula));
                               })
        .def_property_readonly("weight",
                               [](PyMolecule& m) {
                                   return io::RoundedMass(CompositionValue(
                                       m, &MolecularComposition::averageMass, GetAverageMass));
                               })
        .def_property_readonly(
            "host_formula",
            [](PyMolecule& m) {
                return ToPython(WithMolecule(m, [](CMolecule& c) { return c.GetFormula(); }));
            })
        .def_property_readonly("host_weight",
                               [](PyMolecule& m) {
                                   return WithMolecule(m,
                                                       [](CMolecule& c) { return c.GetMolWt(); });
                               })
        .def_property_readonly("num_atoms",
                               [](PyMolecule& m) {
                                   return WithMolecule(
                                       m, [](CMolecule& c) { return c.GetNumAtoms(); });
                               })
        .def_property_readonly("num_bonds",
                               [](PyMolecule& m) {
                                   return WithMolecule(
                                       m, [](CMolecule& c) { return c.GetNumBonds(); });
                               })
        .def_property_readonly("atoms", [](PyMolecule& m) { return WithMolecule(m, AtomsOf); })
        .def_property_readonly("bonds", [](PyMolecule& m) { return WithMolecule(m, BondsOf); })
        .def_property_readonly(
            "hydrogens", [](PyMolecule& m) { return WithMolecule(m, ImplicitHydrogenCounts); })
        .def_property_readonly(
            "rings",
            [](PyMolecule& m) {
                return WithMolecule(m, [](CMolecule& c) { return GetSmallestRings(c); });
            },
            "The smallest set of smallest rings, 0-based atom indices in ring order.")
        .def(
            "_host_ring_search",
            [](PyMolecule& m, std::optional<std::int64_t> budget) {
                const RingBudgetScope scope(budget);
                return WithMolecule(m, [](CMolecule& c) {
                    std::vector<std::vector<int>> rings = HostRingsOf(c);
                    return std::pair(std::move(rings),
                                     CMolecule::GetLastRingSearchStatus().complete);
                });
            },
            py::arg("ring_budget") = py::none(),
            "The rings of the walk (0-based atom indices) and whether the walk ended within "
            "its budget: ring_budget units of work, or the process's budget when None.")
        .def_property_readonly("bond_table", [](PyMolecule& m) {
            const std::vector<BondTableRow> rows = WithMolecule(m, BondTableOf);
            py::list table;
            for (const auto& [atom1, atom2, symbol1, symbol2, type] : rows) {
                table.append(
                    py::make_tuple(atom1, atom2, ToPython(symbol1), ToPython(symbol2), type));
            }
            return table;
        });
    molecule.def(
        "get_functional_groups",
        [](PyMolecule& m, int method, bool showAll) {
            Array<CString> names;
            WithMolecule(m, [&](CMolecule&) { m.LibraryGroupNames(method, names, showAll); });
            std::vector<py::str> list;
            for (int i = 0; i < names.GetSize(); ++i) {
                list.push_back(ToPython(names[i]));
            }
            return list;
        },
        py::arg("method"), py::arg("show_all") = false,
        "The group names the dialogs offer for the selected atoms; a subclass overrides it.");
    RegisterMoleculeChemistry(molecule);
    RegisterMoleculeGroups(molecule);
    RegisterDrawing(molecule);
    RegisterMoleculeSmiles(molecule);
    RegisterMoleculeInchi(molecule);
}

}  // namespace molstruct::python
