// The library's messages (AfxMessageBox) go to Python's logger "molstruct", from whatever thread
// shows them, prefixed with the file and record being read; or to the thread's CapturedMessages.
#include <string>
#include <utility>

#include "bindings.h"
#include "captured_messages.h"
#include "molstruct/io/reading_context.h"
#include "molstruct/platform/message.h"

namespace py = pybind11;

namespace molstruct::python {
namespace {

thread_local std::vector<CapturedMessage>* t_captured = nullptr;

int LogMessage(const CString& text, UINT, UINT) {
    std::string message = io::MessageText(text);
    if (t_captured != nullptr) {
        t_captured->push_back({io::CurrentReadingRecord(), std::move(message)});
        return IDOK;
    }
    const std::string line = io::CurrentReadingPrefix() + message;
    if (!Py_IsInitialized() || _Py_IsFinalizing()) {
        return IDOK;  // the interpreter is going away
    }
    const py::gil_scoped_acquire acquired;
    try {
        py::module_::import("logging").attr("getLogger")("molstruct").attr("warning")(line);
    } catch (py::error_already_set& error) {
        error.discard_as_unraisable("molstruct message");
    }
    return IDOK;
}

}  // namespace

CapturedMessages::CapturedMessages() : m_previous(t_captured) {
    t_captured = &m_messages;
}

CapturedMessages::~CapturedMessages() {
    t_captured = m_previous;
}

void InstallLoggingBridge(py::module_& module) {
    SetMessageSink(&LogMessage);
    // Loading the dialogs' library puts Qt message boxes in front; _molstruct_qt puts the bridge
    // back, and shows boxes only while a dialog runs.
    module.def("_install_logging_bridge", [] { SetMessageSink(&LogMessage); });
    // The interpreter's exit ends the bridge: messages shown after it go to standard error.
    py::module_::import("atexit").attr("register")(py::cpp_function([] { SetMessageSink({}); }));
}

}  // namespace molstruct::python
