#include "qt_application.h"

#include <QApplication>
#include <QtGlobal>

#include "molstruct/platform/qt/application.h"

namespace molstruct::python {

void EnsureQtApplication() {
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    EnsureApplication();
}

}  // namespace molstruct::python
