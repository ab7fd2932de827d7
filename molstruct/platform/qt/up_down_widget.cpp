/*
 * Implements an up-down control whose arrow clicks and up and down keys all pass through Step. The
 * position is clamped on every change, so it stays within the range.
 */
#include "molstruct/platform/qt/up_down_widget.h"

#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>
#include <memory>

namespace molstruct {
namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto button = std::make_unique<QToolButton>(parent);  // owned by parent from here on
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // Clicking an arrow leaves the focus where it is, so the arrows never take the keys from the
    // widget.
    button->setFocusPolicy(Qt::NoFocus);
    return button.release();
}

}  // namespace

UpDownWidget::UpDownWidget(QWidget* parent)
    : QWidget(parent), m_up(MakeArrow(this, Qt::UpArrow)), m_down(MakeArrow(this, Qt::DownArrow)) {
    setFocusPolicy(Qt::StrongFocus);
    QObject::connect(m_up, &QToolButton::clicked, this, [this] { Step(true); });
    QObject::connect(m_down, &QToolButton::clicked, this, [this] { Step(false); });
}

void UpDownWidget::SetRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
    m_position = Clamp(m_position);
}

void UpDownWidget::SetPosition(int position) {
    m_position = Clamp(position);
}

// The range may run downwards, as the default does, while std::clamp needs its bounds in ascending
// order.
int UpDownWidget::Clamp(int position) const {
    return std::clamp(position, std::min(m_lower, m_upper), std::max(m_lower, m_upper));
}

// With the range 100 to 0, stepping up from 50 proposes -1 and gives 49. The delta is read again
// after the handler, which may have altered it.
void UpDownWidget::Step(bool up) {
    const int towardsUpper = m_upper >= m_lower ? 1 : -1;
    NMUPDOWN change;
    change.iPos = m_position;
    change.iDelta = up ? towardsUpper : -towardsUpper;
    if (!m_onDelta || m_onDelta(change)) {
        m_position = Clamp(m_position + change.iDelta);
    }
}

void UpDownWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        Step(event->key() == Qt::Key_Up);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void UpDownWidget::resizeEvent(QResizeEvent*) {
    // An odd height gives the spare pixel to the lower arrow: 15 splits into 7 and 8.
    const int upperHalf = height() / 2;
    m_up->setGeometry(0, 0, width(), upperHalf);
    m_down->setGeometry(0, upperHalf, width(), height() - upperHalf);
}

}  // namespace molstruct
