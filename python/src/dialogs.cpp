// The two modal dialogs run from Python, and the group dialog's candidate names for tests and
// scripts.
#include <pybind11/stl.h>

#include <QTimer>
#include <string>
#include <vector>

#include "molecule.h"
#include "molstruct/groups/candidate_names.h"
#include "molstruct/platform/message.h"
#include "molstruct/platform/qt/qt_message_sink.h"
#include "molstruct/ui/dialog_group_and_number.h"
#include "molstruct/ui/dialog_mol_group.h"
#include "qt_application.h"
#include "qt_bindings.h"
#include "text.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

// Runs the dialog modally; with closeAfterMs >= 0 it is accepted after that many milliseconds,
// as if OK were pressed (for scripts that run without a person).
template <typename Dialog>
INT_PTR RunModal(Dialog& dialog, int closeAfterMs) {
    // The person at the dialog sees the library's messages in boxes; after it, logging has them.
    MessageSink previous = SetMessageSink(MessageSink());
    const MessageSink restored = previous;
    SetMessageSink(MakeQtMessageSink(std::move(previous)));
    const struct Restore {
        const MessageSink& sink;
        ~Restore() { SetMessageSink(sink); }
    } restore{restored};
    if (closeAfterMs >= 0) {
        QTimer::singleShot(closeAfterMs, [&dialog] { dialog.EndDialog(IDOK); });
    }
    return dialog.DoModal();
}

bool EditGroups(PyMolecule& molecule, int closeAfterMs) {
    return WithMolecule(molecule, [closeAfterMs](CMolecule& m) {
        EnsureQtApplication();
        CDialogMolGroup dialog(m, nullptr);
        return RunModal(dialog, closeAfterMs) == IDOK;
    });
}

bool GroupsAndNumbering(PyMolecule& molecule, const py::handle& caption, bool groups,
                        bool numbering, unsigned page, int closeAfterMs) {
    if (!groups && !numbering) {
        throw py::value_error("the dialog needs the groups page, the numbering page or both");
    }
    const CString title = FromPython(caption);
    return WithMolecule(molecule, [&](CMolecule& m) {
        EnsureQtApplication();
        CDialogGroupAndNumber sheet(title.GetString(), &m, groups, numbering, nullptr, page);
        return RunModal(sheet, closeAfterMs) == IDOK;
    });
}

// The names that the group dialog lists for the selected atoms of the current method when its
// button for the candidates is pressed.
std::vector<std::wstring> CandidateGroupNames(PyMolecule& molecule) {
    return WithMolecule(molecule, [](CMolecule& m) {
        Array<CString> found;
        GetCandidateGroupNames(m, found);
        std::vector<std::wstring> names;
        for (int i = 0; i < found.GetSize(); ++i) {
            names.emplace_back(found[i].View());
        }
        return names;
    });
}

}  // namespace

void RegisterDialogs(py::module_& module) {
    module.def("edit_groups", &EditGroups, py::arg("molecule"), py::arg("close_after_ms") = -1);
    module.def("groups_and_numbering", &GroupsAndNumbering, py::arg("molecule"), py::arg("caption"),
               py::arg("groups"), py::arg("numbering"), py::arg("page"),
               py::arg("close_after_ms") = -1);
    module.def("candidate_group_names", &CandidateGroupNames, py::arg("molecule"));
}

}  // namespace molstruct::python
