#include "molstruct/platform/qt/control_id.h"

#include <QVariant>
#include <QWidget>

namespace molstruct {
namespace {

constexpr const char* kIdProperty = "molstructControlId";

}  // namespace

int ControlIdOf(const QWidget* widget) {
    if (widget == nullptr) {
        return 0;
    }
    const QVariant id = widget->property(kIdProperty);
    return id.isValid() ? id.toInt() : 0;
}

void SetControlId(QWidget* widget, int id) {
    widget->setProperty(kIdProperty, id);
    widget->setObjectName(QStringLiteral("control_%1").arg(id));
}

QWidget* FindControl(const QWidget* parent, int id) {
    if (parent == nullptr || id == 0) {
        return nullptr;
    }
    for (QWidget* child : parent->findChildren<QWidget*>()) {
        if (ControlIdOf(child) == id) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace molstruct
