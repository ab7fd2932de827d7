#pragma once

#include <Python.h>

namespace molstruct::python {

// Pauses Python's cyclic collector for its lifetime: building many small containers would set
// it off again and again, and no Python code runs meanwhile while the GIL is held.
class CollectorPause {
  public:
    CollectorPause() : m_collecting(PyGC_Disable() != 0) {}
    ~CollectorPause() {
        if (m_collecting) {
            PyGC_Enable();
        }
    }
    CollectorPause(const CollectorPause&) = delete;
    CollectorPause& operator=(const CollectorPause&) = delete;

  private:
    bool m_collecting;
};

// Stops the collector tracking a tuple of strings, numbers and untracked tuples, as it would
// itself after looking at it once: such a tuple can be in no cycle. (A tuple that holds any
// other container stays tracked: that container may take in the tuple later.)
inline void StopTrackingIfAcyclic(PyObject* tuple) {
    const Py_ssize_t size = PyTuple_GET_SIZE(tuple);
    for (Py_ssize_t i = 0; i < size; ++i) {
        PyObject* const item = PyTuple_GET_ITEM(tuple, i);
        if (PyObject_IS_GC(item) != 0 &&
            (!PyTuple_CheckExact(item) || PyObject_GC_IsTracked(item) != 0)) {
            return;
        }
    }
    PyObject_GC_UnTrack(tuple);
}

}  // namespace molstruct::python
