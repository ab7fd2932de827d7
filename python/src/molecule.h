#pragma once

#include <pybind11/pybind11.h>

#include <mutex>
#include <optional>
#include <utility>

#include "molstruct/chemistry/composition.h"
#include "molstruct/io/smiles_molecule.h"
#include "molstruct/model/molecule.h"
#include "molstruct/model/molecule_table.h"

namespace molstruct::python {

// The molecule of a Python Molecule. Its calls run with the GIL released, one at a time: the
// lock is recursive, so that Python code called back from inside a call (the group-name hook)
// may use the molecule again.
//
// A molecule read from a SMILES is first kept as the reader's table: its formula and masses
// come from the table, and the molecule itself (molfile text, layout, parsed atoms) is made on
// its first other use. The calls below that take the state run with the lock held.
class PyMolecule : public CMolecule {
  public:
    PyMolecule() = default;
    PyMolecule(const PyMolecule& other) : CMolecule(other), m_pending(other.m_pending) {}
    PyMolecule& operator=(const PyMolecule&) = delete;

    std::recursive_mutex& Lock() const { return m_lock; }
    // The library's own group names, for a subclass that does not supply its own.
    void LibraryGroupNames(int method, Array<CString>& names, bool showAll) {
        CMolecule::getFunctionalGroups(method, names, showAll);
    }

    // Becomes the molecule of a table a structure reader made, made when first used.
    void DeferTable(MoleculeTable table, io::SmilesLayout layout);
    // Makes the molecule of a deferred table; nothing when there is none.
    void MakeDeferred();
    // The composition of the deferred table, or nothing when the molecule is made.
    const MolecularComposition* DeferredComposition();
    // Forgets a deferred table, for a call that reads another molecule into this one.
    void DropDeferred() { m_pending.reset(); }
    // Becomes a copy of other, a deferred table and all.
    void CopyFrom(const PyMolecule& other);

  private:
    struct Deferred {
        MoleculeTable table;
        io::SmilesLayout layout = io::SmilesLayout::kLaidOut;
        std::optional<MolecularComposition> composition;
    };

    mutable std::recursive_mutex m_lock;
    std::optional<Deferred> m_pending;
};

// The trampoline through which a Python subclass supplies the group names that the dialogs
// offer, by defining get_functional_groups(method, show_all) -> list of str.
class PyMoleculeHook : public PyMolecule {
  public:
    using PyMolecule::PyMolecule;

  protected:
    void getFunctionalGroups(int method, Array<CString>& names, bool showAll) override;
};

// Runs work(molecule) with the GIL released and the molecule locked (and made, when it was
// deferred); work must not touch Python objects.
template <typename Work>
auto WithMolecule(PyMolecule& molecule, Work&& work) {
    const pybind11::gil_scoped_release released;
    const std::lock_guard lock(molecule.Lock());
    molecule.MakeDeferred();
    return std::forward<Work>(work)(static_cast<CMolecule&>(molecule));
}

// Runs work(molecule) as WithMolecule does, for work that reads a new molecule into it: a
// deferred table is dropped, not made.
template <typename Work>
auto ReplacingMolecule(PyMolecule& molecule, Work&& work) {
    const pybind11::gil_scoped_release released;
    const std::lock_guard lock(molecule.Lock());
    molecule.DropDeferred();
    return std::forward<Work>(work)(static_cast<CMolecule&>(molecule));
}

using MoleculeClass = pybind11::class_<PyMolecule, PyMoleculeHook>;

// The parts of the Python class, one subject each.
void RegisterMolecule(pybind11::module_& module);
void RegisterChemistryTypes(pybind11::module_& module);
void RegisterMoleculeChemistry(MoleculeClass& molecule);
void RegisterMoleculeGroups(MoleculeClass& molecule);
void RegisterDrawing(MoleculeClass& molecule);
void RegisterMoleculeSmiles(MoleculeClass& molecule);
void RegisterMoleculeInchi(MoleculeClass& molecule);

}  // namespace molstruct::python
