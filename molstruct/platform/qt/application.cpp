#include "molstruct/platform/qt/application.h"

#include <QApplication>
#include <memory>

namespace molstruct {

QApplication* EnsureApplication() {
    QCoreApplication* const existing = QCoreApplication::instance();
    if (existing != nullptr) {
        return qobject_cast<QApplication*>(existing);
    }
    // Qt keeps argc and argv for the lifetime of the application object.
    static int argc = 1;
    static char name[] = "molstruct";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<QApplication> application =
        std::make_unique<QApplication>(argc, argv);
    return application.get();
}

}  // namespace molstruct
