#pragma once

#include <pybind11/pybind11.h>

#include <mutex>
#include <utility>

#include "molstruct/model/molecule.h"

namespace molstruct::python {

// The molecule of a Python Molecule. Its calls run with the GIL released, one at a time: the
// lock is recursive, so that Python code called back from inside a call (the group-name hook)
// may use the molecule again.
class PyMolecule : public CMolecule {
  public:
    PyMolecule() = default;
    PyMolecule(const PyMolecule& other) : CMolecule(other) {}
    PyMolecule& operator=(const PyMolecule&) = delete;

    std::recursive_mutex& Lock() const { return m_lock; }
    // The library's own group names, for a subclass that does not supply its own.
    void LibraryGroupNames(int method, Array<CString>& names, bool showAll) {
        CMolecule::getFunctionalGroups(method, names, showAll);
    }

  private:
    mutable std::recursive_mutex m_lock;
};

// The trampoline through which a Python subclass supplies the group names that the dialogs
// offer, by defining get_functional_groups(method, show_all) -> list of str.
class PyMoleculeHook : public PyMolecule {
  public:
    using PyMolecule::PyMolecule;

  protected:
    void getFunctionalGroups(int method, Array<CString>& names, bool showAll) override;
};

// Runs work(molecule) with the GIL released and the molecule locked; work must not touch
// Python objects.
template <typename Work>
auto WithMolecule(PyMolecule& molecule, Work&& work) {
    const pybind11::gil_scoped_release released;
    const std::lock_guard lock(molecule.Lock());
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
