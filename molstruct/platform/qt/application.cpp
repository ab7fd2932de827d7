#include "molstruct/platform/qt/application.h"

#include <QApplication>
#include <memory>

namespace molstruct {

QApplication* EnsureApplication() {
    QCoreApplication* const existing = QCoreApplication::instance();
    if (existing != nullptr) {
        return qobject_cast<QApplication*>(existing);
    }
    // Qt keeps argc and argv for the lifetime of the application object. The object lives
    // until the process ends and is never destroyed: at exit Qt's own statics may already be
    // gone, and destroying it then would touch them.
    static int argc = 1;
    static char name[] = "molstruct";
    static char* argv[] = {name, nullptr};
    static QApplication* const application = std::make_unique<QApplication>(argc, argv).release();
    return application;
}

}  // namespace molstruct
