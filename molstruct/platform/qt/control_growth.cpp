#include "molstruct/platform/qt/control_growth.h"

#include <QDialog>
#include <QEvent>
#include <QResizeEvent>
#include <QSizeGrip>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace molstruct {

ControlGrowth::ControlGrowth(QWidget* container, QWidget* growing)
    : QObject(container),
      m_container(container),
      m_growing(growing),
      m_templateSize(container->size()) {
    container->installEventFilter(this);
}

// The controls' geometries are taken when the container first leaves the template's size, so
// that whatever the dialog's own initialisation placed is the layout kept.
void ControlGrowth::captureTemplateLayout() {
    m_growingGeometry = m_growing->geometry();
    for (QWidget* child : m_container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && qobject_cast<QSizeGrip*>(child) == nullptr) {
            m_controls.push_back({child, child->geometry()});
        }
    }
    m_captured = true;
}

QRect ControlGrowth::grownGeometry(const QRect& original, int dx, int dy) const {
    if (original == m_growingGeometry) {
        return original.adjusted(0, 0, dx, dy);
    }
    const int growingRight = m_growingGeometry.x() + m_growingGeometry.width();
    const int growingBottom = m_growingGeometry.y() + m_growingGeometry.height();
    const int right = original.x() + original.width();
    const int bottom = original.y() + original.height();
    QRect placed = original;
    if (original.x() >= growingRight) {
        placed.translate(dx, 0);
    } else if (right >= growingRight && original.x() <= m_growingGeometry.x()) {
        placed.setWidth(original.width() + dx);
    }
    if (original.y() >= growingBottom) {
        placed.translate(0, dy);
    } else if (bottom >= growingBottom && original.y() <= m_growingGeometry.y()) {
        placed.setHeight(original.height() + dy);
    }
    return placed;
}

void ControlGrowth::Arrange(QSize size) {
    if (!m_captured) {
        if (size == m_templateSize) {
            return;
        }
        captureTemplateLayout();
    }
    const int dx = std::max(0, size.width() - m_templateSize.width());
    const int dy = std::max(0, size.height() - m_templateSize.height());
    for (const Placed& control : m_controls) {
        control.widget->setGeometry(grownGeometry(control.geometry, dx, dy));
    }
}

bool ControlGrowth::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_container && event->type() == QEvent::Resize) {
        Arrange(static_cast<QResizeEvent*>(event)->size());
    }
    return QObject::eventFilter(watched, event);
}

void MakeDialogResizable(QDialog* dialog) {
    dialog->setSizeGripEnabled(true);
    dialog->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
    dialog->setWindowFlag(Qt::WindowMaximizeButtonHint, true);
}

void GrowWithWindow(QWidget* container, QWidget* growing) {
    if (container == nullptr || growing == nullptr) {
        return;
    }
    container->setMinimumSize(container->size());
    if (auto* dialog = qobject_cast<QDialog*>(container)) {
        MakeDialogResizable(dialog);
    }
    ControlGrowth* const growth = std::make_unique<ControlGrowth>(container, growing).release();
    static_cast<void>(growth);  // owned by the container
}

}  // namespace molstruct
